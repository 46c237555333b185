// The air war of the battle scene, entered as the menus enter it: the airfields' groups stand when
// the player's sector is announced, their pilots take off and patrol, the Finnish fighters' sensors
// find the Soviet aircraft, and no aircraft goes into the ground; the parked fighter of the player's
// side waits for him, and he walks up to it from his start place, boards it and takes off with the
// left stick.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "../frame/game_main.h"
#include "airfield.h"
#include "platform/Rigidbody.h"
#include "platform/ui.h"

namespace {

const char* const FinnishAI[] = {"FinnishFighter1", "FinnishFighter2", "FinnishBomber"};
const char* const SovietAI[] = {"SovietFighter1", "SovietFighter2", "SovietBomber"};

// The new game's start from 1969: the start place beside the parked fighters.
TestWorld Battle(bool soviet) {
    TestWorld w = TestWorld::Empty();
    EnterGameMain(w, [soviet](GameManager& gm) {
        gm.StartYear = 1969;
        gm.UnionFaction = soviet;
    });
    return w;
}

std::vector<Aircraft> AIPlanes(TestWorld& w) {
    std::vector<Aircraft> planes;
    for (const char* const* side : {FinnishAI, SovietAI})
        for (int i = 0; i < 3; ++i) planes.push_back(Plane(w.Find(side[i])));
    return planes;
}

float Height(const Aircraft& a) { return a.Body.GetTransform().Position().y; }

TEST(AirWar, TheAirfieldsGroupsStandWithTheSectorAndTakeOffAfterTheirStartDelays) {
    TestWorld w = Battle(false);
    w.Seconds(1);
    for (const char* const* side : {FinnishAI, SovietAI})
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(side[i]);
            Object* o = w.TryFind(side[i]);
            ASSERT_NE(o, nullptr);
            EXPECT_TRUE(o->ActiveInHierarchy()) << "the announcement of sector 1 showed its group";
            EXPECT_FALSE(o->GetComponent<AirplaneControl>()->EngineOn);
        }
    std::vector<Aircraft> planes = AIPlanes(w);
    w.Seconds(14.8);
    for (const Aircraft& a : planes) EXPECT_FALSE(a.Control.EngineOn) << a.Body.Name;
    w.Seconds(5.5);                                    // the fighters at 16 s, the bombers at 20 s
    for (const Aircraft& a : planes) EXPECT_TRUE(a.Control.EngineOn) << a.Body.Name;
    w.Seconds(40);
    for (const Aircraft& a : planes) {
        SCOPED_TRACE(a.Body.Name);
        EXPECT_FALSE(a.Control.Destroyed);
        EXPECT_NE(a.AI.Opmode, 4) << "the climb-out is over";
        EXPECT_GT(Height(a), 22.f);
    }
    // The player's own fighters stay where they stand.
    for (const char* parked : {"ParkedFokker", "ParkedI16"}) {
        const Aircraft a = Plane(w.Find(parked));
        EXPECT_FALSE(a.Control.EngineOn) << parked;
        EXPECT_LT(Height(a), 4.f) << parked;
    }
}

// Left to themselves for four minutes: the Finnish fighters' sensors find the Soviet aircraft in
// flight, and no aircraft goes into the field's ground or below it.
TEST(AirWar, TheFinnishFightersFindTheSovietAircraftAndNoAircraftGoesIntoTheGround) {
    TestWorld w = Battle(false);
    w.Seconds(1);
    bool found = false;
    for (int second = 0; second < 240; ++second) {
        w.Seconds(1);
        for (const char* name : FinnishAI) {
            const Object* o = w.TryFind(name);
            if (!o) continue;
            for (const ObjectRef& seen : o->GetComponent<AirplaneAI>()->TargetsAir)
                if (seen && seen->GetComponentInParent<AirplaneAI>()->Faction == 2) found = true;
        }
        for (const char* const* side : {FinnishAI, SovietAI})
            for (int i = 0; i < 3; ++i) {
                const Object* o = w.TryFind(side[i]);
                if (!o) continue;
                const Vector3 p = o->GetTransform().Position();
                if (std::fabs(p.x) < 236.f && std::fabs(p.z) < 236.f) {
                    EXPECT_GT(p.y, 1.5f) << side[i] << " in the ground at " << second << " s";
                }
                EXPECT_GT(p.y, -50.f) << side[i] << " fell away at " << second << " s";
            }
    }
    EXPECT_TRUE(found) << "a Finnish fighter's air sensor listed a Soviet aircraft";
}

// He walks from his start place to the fighter of his side (round the officers' quarter behind
// him, south, then east to 7 m beside it), waits for its offer, boards it by the Board button and opens the throttle
// with the left stick; the fighter of the other side stays parked.
TEST(AirWar, FromHisStartThePlayerWalksToHisSidesFighterBoardsItAndTakesOff) {
    struct Case { bool Soviet; const char* Mine; const char* Theirs; };
    for (const Case& c : {Case{false, "ParkedFokker", "ParkedI16"}, Case{true, "ParkedI16", "ParkedFokker"}}) {
        SCOPED_TRACE(c.Mine);
        TestWorld w = Battle(c.Soviet);
        w.Seconds(1);                                  // the start-up's slow, weightless moment
        Aircraft mine = Plane(w.Find(c.Mine));
        const Transform& body = PlayerMotor::Instance->GetTransform();
        const Vector3 plane = mine.Body.GetTransform().Position();
        auto walk = [&](const char* key, const std::function<bool()>& there) {
            w.PressKey(key);
            for (int frame = 0; frame < 30 * 40 && !there(); ++frame) w.Frames(1);
            w.ReleaseKey(key);
            w.Frames(1);
        };
        // Round the officers' quarter behind him, then south to 7 m beside the fighter and east to it.
        walk("d", [&] { return body.Position().x >= -145.f; });
        walk("s", [&] { return body.Position().z <= plane.z + 7.f; });
        walk("d", [&] { return body.Position().x >= plane.x - 0.5f; });
        ASSERT_LT(glm::distance(body.Position(), plane), 8.f) << "he got there on foot";
        w.Seconds(2.1);                                // the fighter's check of who stands near
        ASSERT_TRUE(w.Find("AirplaneNearUI").ActiveSelf());
        EXPECT_EQ(AirplaneManager::Instance->ActiveAirplane.Get(), &mine.Body);
        ui::Click(w.Find("BoardAirplaneButton"));
        w.Frames(1);
        ASSERT_TRUE(PlayerMotor::Instance->Flying);
        EXPECT_TRUE(mine.Control.PlayerInPlane);

        w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 200.f}, 3.0);
        w.Seconds(4);
        EXPECT_GT(mine.Motor.EngineThrottle, 0.5f);
        EXPECT_GT(Height(mine), plane.y + 5.f) << "off the ground";
        EXPECT_FALSE(mine.Control.Destroyed);
        const Aircraft theirs = Plane(w.Find(c.Theirs));
        EXPECT_FALSE(theirs.Control.EngineOn);
    }
}

} // namespace
