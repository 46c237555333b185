// Battlefield wire, searchlights and out-of-bounds zones. The wire hurts each soldier who comes up
// against it by half or all of a full health and the player by 5 to 15; a searchlight wakes within
// 3 s of nightfall, brings a barrel tilted out of its band back into it and sweeps there, and goes
// dark within 3 s of day; a battlefield zone warns the player who walks or flies out of it where
// that counts, greets him back, and 10 s after he went out, if he is still out, sends a shell or
// flak that ends him. On tests/scenes/front/wire_lights.json and zone_*.json, and in GameMain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "../air/flight_range.h"
#include "frame/QuickTextUI.h"
#include "frame/TimeManager.h"
#include "frame/game_main.h"
#include "frame/walk_to.h"
#include "front/AreaRestrictionControl.h"
#include "front/BarbedWireControl.h"
#include "front/SearchlightControl.h"
#include "infantry/HumanStats.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"

namespace {

// --- the message channel, read every frame -------------------------------------------------------

// Every text that came up on the message lines or the headline, with the time it came up.
struct Said {
    std::string Text;
    double At;
};

class Messages {
public:
    void Look(TestWorld& w) {
        const QuickTextUI* q = QuickTextUI::Instance;
        if (!q) return;
        const struct {
            const ObjectRef& Panel;
            const Ref<Text>& Line;
            std::string& Last;
        } lines[] = {{q->QuickTextDisplayUI, q->QuickTextDisplay, last[0]},
                     {q->QuickTextLine2DisplayUI, q->QuickTextLine2Display, last[1]},
                     {q->QuickHeadlineTextDisplayUI, q->QuickHeadlineTextDisplay, last[2]}};
        for (const auto& l : lines) {
            const std::string now = l.Panel && l.Panel->ActiveSelf() && l.Line ? l.Line->Value : "";
            if (now != l.Last && !now.empty()) said.push_back({now, w->Now()});
            l.Last = now;
        }
    }
    // The first time the text came up at or after the time given; a negative value if it never did.
    double When(const std::string& text, double from = 0.0) const {
        for (const Said& s : said)
            if (s.Text == text && s.At >= from - 1e-6) return s.At;
        return -1.0;
    }
    bool Any(const std::string& text) const { return When(text) >= 0.0; }

private:
    std::vector<Said> said;
    std::string last[3];
};

// Frames for the time given, reading the channel after each.
void RunFor(TestWorld& w, Messages& m, double seconds) {
    const double until = w->Now() + seconds - 1e-6;
    while (w->Now() < until) {
        w.Frames(1);
        m.Look(w);
    }
}

// Frames until the condition holds or the time is up; whether it held.
template <typename Condition> bool RunUntil(TestWorld& w, Messages& m, double seconds, Condition holds) {
    const double until = w->Now() + seconds;
    while (!holds() && w->Now() < until) {
        w.Frames(1);
        m.Look(w);
    }
    return holds();
}

Vector3 PlayerAt() { return PlayerMotor::Player->GetTransform().Position(); }

// He turns to the spot by the right stick and walks by the left, held ahead, frame by frame until
// the condition holds or the time is up; whether it held.
template <typename Condition> bool WalkTowards(TestWorld& w, Messages& m, Vector3 spot, Condition holds, float push = 100.f,
                                                 double seconds = 10) {
    Face(w, spot);
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    w.FingerDown(1, stick);
    w.Frames(1);
    w.FingerMove(1, stick + Vector2(0.f, push));
    const bool held = RunUntil(w, m, seconds, holds);
    w.FingerUp(1, stick + Vector2(0.f, push));
    w.Frames(1);
    m.Look(w);
    return held;
}

// --- wire ------------------------------------------------------------------------------------------

TestWorld WireField() { return EnterFixtureAfterBoot("tests/scenes/front/wire_lights.json"); }

// A shared-stream seed whose first draw is above or not above one half.
uint32_t SeedDrawing(bool above) {
    for (uint32_t seed = 1;; ++seed) {
        Random::Seed(seed);
        if ((Random::Value() > 0.5f) == above) return seed;
    }
}

TEST(BarbedWire, ASoldierLosesFiftyOrAHundredByTheDrawAndDiesAtZeroOrBelow) {
    struct Case {
        float Health;
        bool Above;                                    // the draw above one half
        float After;
        bool Dies;
    };
    for (const Case& c : {Case{100.f, true, 0.f, true}, Case{100.f, false, 50.f, false}, Case{50.f, false, 0.f, true},
                          Case{50.1f, false, 0.1f, false}, Case{120.f, true, 20.f, false}}) {
        SCOPED_TRACE(testing::Message() << c.Health << (c.Above ? " above" : " not above"));
        TestWorld w = WireField();
        Object& man = w.Spawn("SoldierN", {20.f, 0.f, 0.f});
        w.Frames(2);
        HumanStats& stats = *man.GetComponent<HumanStats>();
        stats.Health = c.Health;
        Random::Seed(SeedDrawing(c.Above));            // the wire draws from the shared stream here
        w.Find("Wire").GetComponent<BarbedWireControl>()->SoldierHitBarbedWire(man);
        EXPECT_NEAR(stats.Health, c.After, 1e-4f);
        EXPECT_EQ(man.GetComponent<SoldierMotor>()->Dead, c.Dies);
    }
}

// Soldiers of either side put up against the wire, one after another: each dies at his first
// contact or is left at 50 and dies at his second.
TEST(BarbedWire, ASoldierRunningIntoItDiesAtTheFirstContactOrSurelyAtTheSecond) {
    TestWorld w = WireField();
    const Vector3 against(0.f, 0.f, 5.5f), clear(0.f, 0.f, 2.f);
    std::set<int> firstContact;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Object& man = w.Spawn(i % 2 ? "SoldierN" : "SoldierS", clear + Vector3(0.f, 0.f, -10.f));
        w.Frames(2);
        Rigidbody& body = *man.GetComponent<Rigidbody>();
        HumanStats& stats = *man.GetComponent<HumanStats>();
        SoldierMotor& motor = *man.GetComponent<SoldierMotor>();
        body.Teleport(against, Math::Euler({0.f, 0.f, 0.f}));
        w.Frames(3);
        firstContact.insert(static_cast<int>(stats.Health));
        ASSERT_TRUE(motor.Dead || stats.Health == 50.f) << stats.Health;
        if (!motor.Dead) {
            body.Teleport(clear, Math::Euler({0.f, 0.f, 0.f}));
            w.Frames(3);
            EXPECT_EQ(stats.Health, 50.f) << "backing off does not hurt";
            body.Teleport(against, Math::Euler({0.f, 0.f, 0.f}));
            w.Frames(3);
            EXPECT_TRUE(motor.Dead) << "the second contact kills";
        }
        w.Kill(man);
        w.Frames(2);
    }
    EXPECT_EQ(firstContact.size(), 2u) << "both outcomes come up among eight men";
}

// He walks into it by the stick again and again (gently: a full push against it would hop him
// over), turning away and back between: each contact costs him 5 to 15, whole.
TEST(BarbedWire, ThePlayerLosesFiveToFifteenEachTimeHeWalksIntoIt) {
    TestWorld w = WireField();
    Messages m;
    PlayerStats& stats = *PlayerStats::Instance;
    std::set<int> losses;
    for (int contact = 0; contact < 8; ++contact) {
        SCOPED_TRACE(contact);
        stats.Health = 100;                            // he is not to fall here
        ASSERT_TRUE(WalkTowards(w, m, {0.f, 0.f, 10.f}, [&] { return stats.Health < 100; }, 70.f))
            << "he came up against the wire at " << PlayerAt().z;
        const int loss = 100 - stats.Health;
        EXPECT_GE(loss, 5);
        EXPECT_LE(loss, 15);
        losses.insert(loss);
        WalkTowards(w, m, {0.f, 0.f, 10.f}, [] { return false; }, 70.f, 1.0);
        EXPECT_EQ(stats.Health, 100 - loss) << "pressing on against it is one contact";
        EXPECT_LT(PlayerAt().z, 6.f) << "the wire holds him";
        ASSERT_TRUE(WalkTowards(w, m, {0.f, 0.f, -10.f}, [] { return PlayerAt().z < 3.f; }));
        EXPECT_EQ(stats.Health, 100 - loss) << "turning away does not hurt";
    }
    EXPECT_GE(losses.size(), 3u) << "the loss is drawn each time";
}

// --- searchlight -----------------------------------------------------------------------------------

bool InBand(float tilt, float slack = 0.f) { return tilt < 10.f + slack || tilt > 290.f - slack; }

TEST(Searchlight, AtNightItLightsWithinThreeSecondsBringsTheBarrelBackToItsBandAndSweepsThere) {
    TestWorld w = WireField();
    SearchlightControl& light = *w.Find("Searchlight").GetComponent<SearchlightControl>();
    Object& lamp = *light.BarrelObject;
    Object& head = *light.HorizRotator;
    w.Seconds(4);
    EXPECT_FALSE(light.Updating) << "dark at noon";
    EXPECT_FALSE(light.LightOn->ActiveSelf());

    lamp.GetTransform().SetLocalRotation(Math::Euler({100.f, 0.f, 0.f}));
    TimeManager::Instance->RestoreClock(0, 0, 21, 36);         // a time of day of 0.9
    Messages m;
    ASSERT_TRUE(RunUntil(w, m, 3.05, [&] { return light.Updating; })) << "lit within 3 s";
    EXPECT_TRUE(light.Night);
    EXPECT_TRUE(light.LightOn->ActiveSelf());

    // Down from 100 degrees, never rising, until it is back at 10.
    float last = light.BarrelTilt();
    const float headAtStart = Math::EulerAngles(head.GetTransform().LocalRotation()).y;
    double back = -1.0;
    for (int frame = 0; frame < 30 * 60 && back < 0.0; ++frame) {
        w.Frames(1);
        const float tilt = light.BarrelTilt();
        if (InBand(tilt)) back = w->Now();
        else EXPECT_LE(tilt, last + 1e-3f) << "out of the band below it, it only comes back";
        last = tilt;
    }
    ASSERT_GE(back, 0.0) << "the barrel came back within a minute";
    EXPECT_NEAR(last, 10.f, 1.f);

    // Then it drifts in the band (a step past its edge at most), and the head turns as it goes.
    std::set<int> tilts;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        w.Frames(1);
        const float tilt = light.BarrelTilt();
        ASSERT_TRUE(InBand(tilt, 1.f)) << tilt;
        tilts.insert(static_cast<int>(tilt));
    }
    EXPECT_GE(tilts.size(), 3u) << "it drifts";
    EXPECT_GT(std::fabs(Math::SignedAngle(Math::EulerAngles(head.GetTransform().LocalRotation()).y - headAtStart)), 1.f);
    const Vector3 up = head.GetTransform().LocalRotation() * Vector3(0.f, 1.f, 0.f);
    EXPECT_NEAR(up.y, 1.f, 1e-4f) << "the head only turns about its vertical axis";

    TimeManager::Instance->RestoreClock(0, 0, 12, 0);          // 0.5
    ASSERT_TRUE(RunUntil(w, m, 3.05, [&] { return !light.Updating; })) << "dark within 3 s";
    EXPECT_FALSE(light.LightOn->ActiveSelf());
    const float still = light.BarrelTilt();
    w.Seconds(2);
    EXPECT_EQ(light.BarrelTilt(), still) << "by day it stands still";
}

TEST(Searchlight, GivenATargetTheHeadTurnsToItAcrossWhileTheBarrelKeepsToItsBand) {
    TestWorld w = WireField();
    SearchlightControl& light = *w.Find("Searchlight").GetComponent<SearchlightControl>();
    light.TargetMain = &w.Find("Wire");                       // scene data: 10 m east and 6 m north, low
    TimeManager::Instance->RestoreClock(0, 0, 23, 0);
    w.Seconds(6);
    ASSERT_TRUE(light.Updating);
    const Transform& head = light.HorizRotator->GetTransform();
    const Vector3 to = w.Find("Wire").GetTransform().Position() - head.Position();
    EXPECT_NEAR(walk_to::Bearing(head.Forward()), walk_to::Bearing(to), 0.5f);
    EXPECT_NEAR(head.Forward().y, 0.f, 1e-4f) << "the head stays level: it only turns";
    EXPECT_TRUE(InBand(light.BarrelTilt(), 1.f));
}

// --- zones -----------------------------------------------------------------------------------------

TestWorld Zone(const char* fixture) {
    TestWorld w = TestWorld::Load(fixture);
    w.Frames(1);
    return w;
}

AreaRestrictionControl& ZoneOf(TestWorld& w) { return *w.Find("BattlefieldZone").GetComponent<AreaRestrictionControl>(); }

// Out of the 40 m square zone northwards, and back into it by backing; the time the zone found him
// out (or in), or a negative value if it never did.
double WalkOut(TestWorld& w, Messages& m) {
    const AreaRestrictionControl* zone = w.Find("BattlefieldZone").GetComponent<AreaRestrictionControl>();
    double at = -1.0;
    WalkTowards(w, m, {0.f, 0.f, 40.f}, [&] {
        if (zone->PlayerinRestrictedArea) at = w->Now();
        return zone->PlayerinRestrictedArea;
    });
    return at;
}
double WalkBackIn(TestWorld& w, Messages& m) {
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    w.FingerDown(1, stick);
    w.Frames(1);
    w.FingerMove(1, stick + Vector2(0.f, -200.f));
    const AreaRestrictionControl* zone = w.Find("BattlefieldZone").GetComponent<AreaRestrictionControl>();
    const bool held = RunUntil(w, m, 10, [&] { return !zone->PlayerinRestrictedArea; });
    const double at = held ? w->Now() : -1.0;
    w.FingerUp(1, stick + Vector2(0.f, -200.f));
    w.Frames(1);
    m.Look(w);
    return at;
}

TEST(OutOfBounds, TheFirstEntrySaysNothingWalkingOutWarnsAndComingBackGreetsHim) {
    TestWorld w = Zone("tests/scenes/front/zone_field.json");
    AreaRestrictionControl& zone = ZoneOf(w);
    Messages m;
    RunFor(w, m, 1);
    EXPECT_TRUE(zone.NotFirstTimeEntering) << "standing in it at the start counts as his first return";
    EXPECT_FALSE(zone.PlayerinRestrictedArea);
    EXPECT_FALSE(m.Any("You have returned!")) << "the first entry shows nothing";

    ASSERT_GE(WalkOut(w, m), 0.0);
    RunFor(w, m, 0.2);
    EXPECT_TRUE(zone.PlayerinRestrictedArea);
    EXPECT_TRUE(m.Any("Return to the battlefield!"));
    ASSERT_GE(WalkBackIn(w, m), 0.0);
    RunFor(w, m, 0.2);
    EXPECT_FALSE(zone.PlayerinRestrictedArea);
    EXPECT_TRUE(m.Any("You have returned!"));

    RunFor(w, m, 12);                                             // the check finds him back in
    EXPECT_FALSE(m.Any("Enemy artillery incoming!"));
    EXPECT_FALSE(PlayerStats::Instance->PlayerIsDead);
}

// Out, back within 5 s, out again within 4 s of that: the check of the first way out, 10 s after
// it, finds him out. A shell is made 5 m over him a second later and he is down 3 s after the
// check; his squad is let go.
TEST(OutOfBounds, StillOutTenSecondsAfterHeLeftHeIsShelledAndKnockedOut) {
    TestWorld w = Zone("tests/scenes/front/zone_field.json");
    AreaRestrictionControl& zone = ZoneOf(w);
    Messages m;
    RunFor(w, m, 1);
    const double out = WalkOut(w, m);
    ASSERT_GE(out, 0.0);
    EXPECT_NEAR(m.When("Return to the battlefield!"), out, 1e-6);
    RunFor(w, m, 1);
    const double back = WalkBackIn(w, m);
    ASSERT_GE(back, 0.0);
    EXPECT_NEAR(m.When("You have returned!"), back, 1e-6);
    EXPECT_LT(back - out, 5.0);
    RunFor(w, m, 1);
    const double outAgain = WalkOut(w, m);
    ASSERT_GE(outAgain, 0.0);
    EXPECT_LT(outAgain - back, 4.0);
    ASSERT_LT(outAgain - out, 9.0) << "the first check is still to come";

    // His squad: a man of his side who joins him by the command sensor.
    w.Spawn("SoldierS", PlayerAt() + Vector3(3.f, 0.f, 0.f));
    Object* shell = nullptr;
    double shellAt = -1.0, checkAt = -1.0;
    size_t squadBefore = 0, squadAtCheck = 99;
    const double until = out + 14.0;
    while (w->Now() < until) {
        if (checkAt < 0.0) squadBefore = SoldierManager::Instance->SoldiersNear.size();
        w.Frames(1);
        m.Look(w);
        if (checkAt < 0.0 && m.Any("Enemy artillery incoming!")) {
            checkAt = w->Now();
            squadAtCheck = SoldierManager::Instance->SoldiersNear.size();
        }
        if (!shell && zone.AirplaneBomb) {
            shell = zone.AirplaneBomb.Get();
            shellAt = w->Now();
            const Vector3 made = shell->GetTransform().Position();
            EXPECT_NEAR(made.x, PlayerAt().x, 0.3f);
            EXPECT_NEAR(made.z, PlayerAt().z, 0.3f);
            EXPECT_NEAR(made.y - PlayerAt().y, 5.f, 0.4f) << "made 5 m over him (it fell a frame)";
        }
    }
    ASSERT_GE(checkAt, 0.0);
    EXPECT_NEAR(checkAt - out, 10.0, 0.05) << "the check of the first way out";
    EXPECT_EQ(squadBefore, 1u) << "he had a man with him";
    EXPECT_EQ(squadAtCheck, 0u) << "the squad list is emptied";
    ASSERT_GE(shellAt, 0.0);
    EXPECT_NEAR(shellAt - checkAt, 1.0, 0.05);
    EXPECT_TRUE(PlayerStats::Instance->PlayerIsDead);
    EXPECT_LE(PlayerStats::Instance->Health, 0);
}

// Caught by the check, he dies within 3 s of it even when he backs in at once.
TEST(OutOfBounds, BackInsideAfterTheCheckHeIsStillKnockedOutWithinThreeSecondsOfIt) {
    TestWorld w = Zone("tests/scenes/front/zone_field.json");
    Messages m;
    RunFor(w, m, 1);
    ASSERT_GE(WalkOut(w, m), 0.0);
    ASSERT_TRUE(RunUntil(w, m, 11, [&] { return m.Any("Enemy artillery incoming!"); }));
    const double check = m.When("Enemy artillery incoming!");
    const double back = WalkBackIn(w, m);
    ASSERT_GE(back, 0.0) << "he backs in";
    EXPECT_TRUE(m.Any("You have returned!"));
    EXPECT_LT(back - check, 3.0);
    RunFor(w, m, 3.05 - (w->Now() - check));
    EXPECT_TRUE(PlayerStats::Instance->PlayerIsDead) << "down by 3 s after the check";
    EXPECT_LE(PlayerStats::Instance->Health, 0);
}

// He boards a fighter inside the zone, and it flies on at 150 m with the velocity given.
Aircraft BoardAndFly(TestWorld& w, Vector3 velocity) {
    Aircraft a = Parked(w, "FokkerXXI", {10.f, 1.f, 0.f});
    Board(w, a);
    EXPECT_TRUE(PlayerMotor::Instance->Flying);
    Place(a, {0.f, 150.f, 0.f}, velocity, {0.f, velocity.z >= 0.f ? 0.f : 180.f, 0.f});
    w.Frames(1);
    return a;
}

TEST(OutOfBounds, FlyingOutOverAnOpenAirspaceWarnsNobodyAndFlyingBackCountsAsAReturn) {
    TestWorld w = Zone("tests/scenes/front/zone_field.json");
    AreaRestrictionControl& zone = ZoneOf(w);
    Messages m;
    Aircraft a = BoardAndFly(w, {0.f, 0.f, 45.f});
    RunFor(w, m, 2);
    ASSERT_GT(a.Body.GetTransform().Position().z, 25.f) << "he is out";
    EXPECT_FALSE(zone.PlayerinRestrictedArea);
    EXPECT_FALSE(m.Any("Return to the battlefield!"));

    Place(a, {0.f, 150.f, 35.f}, {0.f, 0.f, -45.f}, {0.f, 180.f, 0.f});
    ASSERT_TRUE(RunUntil(w, m, 4, [&] { return a.Body.GetTransform().Position().z < 15.f; })) << "he is back over it";
    EXPECT_TRUE(m.Any("You have returned!"));
    RunFor(w, m, 10);
    EXPECT_FALSE(m.Any("Enemy flak incoming!"));
    EXPECT_FALSE(a.Control.Destroyed);
}

TEST(OutOfBounds, FlyingOutOfAClosedAirspaceBringsFlakThatDownsHisAircraftAndHim) {
    TestWorld w = Zone("tests/scenes/front/zone_airspace.json");
    Messages m;
    Aircraft a = BoardAndFly(w, {0.f, 0.f, 45.f});
    ASSERT_TRUE(RunUntil(w, m, 3, [&] { return m.Any("Return to the battlefield!"); }));
    const double out = m.When("Return to the battlefield!");
    double checkAt = -1.0, downAt = -1.0;
    float heightAtDown = 0.f;
    while (w->Now() < out + 11.5) {
        w.Frames(1);
        m.Look(w);
        if (checkAt < 0.0 && m.Any("Enemy flak incoming!")) checkAt = w->Now();
        if (downAt < 0.0 && a.Control.HP <= 0.f) {
            downAt = w->Now();
            heightAtDown = a.Body.GetTransform().Position().y;
        }
    }
    ASSERT_GE(checkAt, 0.0);
    EXPECT_NEAR(checkAt - out, 10.0, 0.05);
    EXPECT_FALSE(m.Any("Enemy artillery incoming!"));
    ASSERT_GE(downAt, 0.0) << "the flak downs the aircraft";
    EXPECT_NEAR(downAt - checkAt, 1.25, 0.05);
    EXPECT_TRUE(a.Control.Destroyed);
    EXPECT_FALSE(PlayerMotor::Instance->Flying) << "he is thrown out of it";
    RunFor(w, m, 1.5);
    EXPECT_LT(a.Body.GetTransform().Position().y, heightAtDown - 1.f) << "the wreck falls";
    RunFor(w, m, 0.4);
    EXPECT_TRUE(PlayerStats::Instance->PlayerIsDead) << "down by 3 s after the check";
}

// --- from the first scene ------------------------------------------------------------------------

// GameMain entered from the menu: a new Soviet game puts him at the hospital facing north. He
// walks round the officers' quarter behind him to the south wall, comes up against its wire, and
// through the gap in the wire out of the battlefield into the strip along the wall; warned, he
// walks back in and is greeted.
TEST(OutOfBoundsRoad, InGameMainHeMeetsTheWireAndWalksOutOfTheBattlefieldAndBackIn) {
    TestWorld w = EnterGameMain();
    w.Seconds(1.5);
    AreaRestrictionControl& zone = *w.Find("BattlefieldZone").GetComponent<AreaRestrictionControl>();
    EXPECT_TRUE(zone.NotFirstTimeEntering) << "he starts on the battlefield";
    EXPECT_FALSE(zone.PlayerinRestrictedArea);
    Messages m;
    m.Look(w);
    PlayerStats& stats = *PlayerStats::Instance;
    const auto near = [](Vector3 spot) { return [spot] { return walk_to::Level(PlayerAt(), spot) < 1.5f; }; };

    const Vector3 pastTheQuarter(-143.f, 0.f, -201.f), beforeTheGap(-140.f, 0.f, -223.f);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, pastTheQuarter, near(pastTheQuarter)));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, beforeTheGap, near(beforeTheGap)));
    const int health = stats.Health;
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, {-133.f, 0.f, -236.f}, [&] { return stats.Health < health; }));
    EXPECT_GE(health - stats.Health, 5) << "the wire east of the gap";
    EXPECT_LE(health - stats.Health, 15);
    EXPECT_FALSE(zone.PlayerinRestrictedArea) << "the wire stands on the battlefield";

    ASSERT_NO_FATAL_FAILURE(WalkTo(w, beforeTheGap, near(beforeTheGap)));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, {-140.f, 0.f, -235.f}, [&] { return zone.PlayerinRestrictedArea; }));
    m.Look(w);
    EXPECT_TRUE(m.Any("Return to the battlefield!"));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, beforeTheGap, [&] { return !zone.PlayerinRestrictedArea; }));
    m.Look(w);
    EXPECT_TRUE(m.Any("You have returned!"));
}

}  // namespace
