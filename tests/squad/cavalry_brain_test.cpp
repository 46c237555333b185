// A rider's brain: marching on his side's objective, choosing and attacking targets, riding out
// of water, freeing a stuck horse, and sleeping and waking by the player's distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/GameManager.h"
#include "front/StrongpointControl.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "squad/CavalryAI.h"
#include "squad/CavalryCTRL.h"
#include "squad/CavalryMotor.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"

namespace {

constexpr const char* Field = "tests/scenes/squad/cavalry_field.json";

struct Rider {
    Object& Horse;
    Object& Man;
    CavalryMotor& Body;
    CavalryAI& Brain;
};

// The Soviet rider of sector 2, now in the active sector, out of formation; the Finnish rider gone.
// With timer, the brain keeps its own passes; without, the test calls its steps.
Rider Soviet(TestWorld& w, bool timer) {
    w.Kill(w.Find("EnemyRider"));
    Object& man = w.Find("Rider");
    Rider r{w.Find("RiderHorse"), man, *man.GetComponent<CavalryMotor>(), *man.GetComponent<CavalryAI>()};
    r.Body.InFormation = false;
    r.Body.Sector = 3;
    w.Frames(2);
    if (!timer) r.Brain.StopAllRoutines();
    return r;
}

void Place(Object& horse, Vector3 at) { horse.GetComponent<Rigidbody>()->Teleport(at, Quaternion(1.f, 0.f, 0.f, 0.f)); }

TEST(RiderBrain, MarchesOnlyOnAnObjectiveOfHisSectorAndRegionMoreThan100mOff) {
    struct Case {
        const char* Name;
        float Away;                     // metres north of him
        int Sector;                     // his sector; 3 is active
        bool RegionFlag;                // his region flag; the objective's is clear
        int State;
    };
    for (const Case& c : {Case{"150 m", 150.f, 3, false, 3}, Case{"another sector", 150.f, 2, false, 0},
                          Case{"another region", 150.f, 3, true, 0}, Case{"1001 m", 1001.f, 3, false, 0},
                          Case{"60 m: the waypoint is near", 60.f, 3, false, 0}}) {
        SCOPED_TRACE(c.Name);
        auto w = TestWorld::Load(Field);
        Rider r = Soviet(w, false);
        r.Body.Sector = c.Sector;
        r.Body.InLouisiana = c.RegionFlag;
        Object& objective = w.Find("Post");
        objective.GetTransform().SetPosition(r.Horse.GetTransform().Position() + Vector3(0.f, 0.f, c.Away));
        UnionStrategyManager::Instance->ObjectivePrimary = &objective;
        r.Brain.StrategicObjectiveCheck();
        EXPECT_EQ(r.Body.Opmode, c.State);
        if (c.State == 3) {
            const Vector3 off = r.Brain.Waypoint - objective.GetTransform().Position();
            EXPECT_TRUE(off.x >= -20.f && off.x <= 19.f && off.z >= -20.f && off.z <= 19.f && off.y == 0.f);
        }
    }
}

// One target at a time, so the coin toss's re-pick draws that same one.
TEST(RiderBrain, ChargesBeyond60mStrikesWithin10mAndFiresThePistolBetweenABearerAlways) {
    struct Case {
        const char* Name;
        float Away;
        bool Bearer;
        bool Charge, Saber, Pistol;
    };
    for (const Case& c : {Case{"70 m", 70.f, false, true, false, false}, Case{"30 m", 30.f, false, false, false, true},
                          Case{"5 m", 5.f, false, false, true, false}, Case{"bearer 70 m", 70.f, true, false, false, true},
                          Case{"bearer 5 m", 5.f, true, false, false, true}}) {
        SCOPED_TRACE(c.Name);
        auto w = TestWorld::Load(Field);
        Rider r = Soviet(w, false);
        r.Body.FlagBearer = c.Bearer;
        const Vector3 at = r.Man.GetTransform().Position();
        Object& enemy = w.Spawn("SoldierS", Vector3(at.x + c.Away, 0.05f, at.z));
        w.Frames(1);
        r.Brain.Targets = {&enemy};
        r.Brain.TargetAnalysis();
        EXPECT_TRUE(r.Brain.LineOfSight);
        EXPECT_EQ(r.Brain.TargetMain.Get(), &enemy);
        EXPECT_EQ(r.Body.Opmode == 2, c.Charge || c.Pistol);
        EXPECT_EQ(r.Body.SaberAttack, c.Saber);
        EXPECT_EQ(r.Body.Aiming, c.Pistol);
        w.Seconds(1.1);
        const Object* shot = r.Brain.MusketProjectile.Get();
        EXPECT_EQ(shot != nullptr, c.Pistol) << "a pistol shot a second on";
    }
}

// The nearest living one is chosen, squared distance against squared distance, whatever the list
// order: with two candidates the coin toss's re-pick can draw only the first. The gone and the
// dead are dropped before the choice, and those beyond 100 m after it. The player counts as a
// living person.
TEST(RiderBrain, ChoosesTheNearestLivingTargetAndDropsTheDeadAndTheFar) {
    auto w = TestWorld::Load(Field);
    Rider r = Soviet(w, false);
    const Vector3 at = r.Man.GetTransform().Position();
    Object& player = w.Find("Player");                  // 20 m south of him
    Object& far = w.Spawn("SoldierS", at + Vector3(0.f, 0.f, 150.f));
    Object& mid = w.Spawn("SoldierS", at + Vector3(40.f, 0.f, 0.f));
    Object& dead = w.Spawn("SoldierS", at + Vector3(-20.f, 0.f, 0.f));
    Object& gone = w.Spawn("SoldierS", at + Vector3(0.f, 0.f, -20.f));
    w.Frames(1);
    dead.GetComponent<SoldierMotor>()->SoldierDeath();
    for (int pass = 0; pass < 20; ++pass) {
        SCOPED_TRACE(pass);
        r.Brain.Targets = {&player, &mid};
        r.Brain.TargetAnalysis();
        EXPECT_EQ(r.Brain.TargetMain.Get(), &player);
    }
    r.Brain.Targets = {&far, &player, &mid, &dead, &gone};
    w.Kill(gone);
    w.Frames(1);
    r.Brain.TargetAnalysis();
    EXPECT_EQ(r.Brain.Targets, (std::vector<ObjectRef>{&player, &mid}));
}

// The push back stops within 10 m of the last dry place; only within 2 m of it does he follow the
// player again.
TEST(RiderBrain, OnWaterHeRidesBackToDryLandThenFollowsThePlayer) {
    auto w = TestWorld::Load(Field);
    Rider r = Soviet(w, true);
    Place(r.Horse, {185.f, 0.25f, 0.f});                 // on the bank
    w.Seconds(4.5);                                      // a pass on dry land marks where he stands
    const Vector3 dry = r.Body.LastDryPosition;
    ASSERT_LT(std::abs(dry.x - 185.f), 0.5f);
    Place(r.Horse, {230.f, 0.f, 0.f});                   // in the shallows
    r.Body.Opmode0();
    w.Seconds(4.5);
    EXPECT_EQ(r.Body.Opmode, 1);
    ASSERT_TRUE(r.Body.ReturningToDryLand);
    // Within 10 m he is pushed no more; he keeps riding back while farther than 2 m.
    Place(r.Horse, dry + Vector3(6.f, -0.9f, 0.f));
    r.Horse.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.f));
    w.Seconds(1.0);
    EXPECT_LT(glm::length(r.Horse.GetComponent<Rigidbody>()->Velocity()), 0.1f);
    EXPECT_TRUE(r.Body.ReturningToDryLand) << "not yet within 2 m";
    // Once there he follows the player at the origin again.
    Place(r.Horse, dry + Vector3(1.f, -0.9f, 0.f));
    w.Seconds(20.0);
    EXPECT_FALSE(r.Body.ReturningToDryLand);
    EXPECT_EQ(r.Body.Opmode, 1);
    const Vector3 now = r.Horse.GetTransform().Position();
    EXPECT_LT(std::hypot(now.x, now.z), 100.f) << "on his way to the player";
}

// The brain's pass kicks a horse standing at 0.01 m/s or slower in an advance; the horse's own
// speed reading is held still so only the brain's reading counts.
TEST(RiderBrain, AHorseAtAStandstillInAnAdvanceJumps) {
    for (float speed : {0.01f, 0.02f}) {
        SCOPED_TRACE(speed);
        auto w = TestWorld::Load(Field);
        Rider r = Soviet(w, true);
        HorseControl& horse = *r.Horse.GetComponent<HorseControl>();
        horse.SetEnabled(false);
        horse.Speed = speed;
        r.Brain.Waypoint = r.Horse.GetTransform().Position() + Vector3(0.f, 0.f, 300.f);
        r.Body.Opmode3();
        float rising = 0.f;
        for (int i = 0; i < 100; ++i) {
            w.Seconds(0.05);
            rising = std::max(rising, r.Horse.GetComponent<Rigidbody>()->Velocity().y);
        }
        EXPECT_EQ(rising > 0.8f, speed <= 0.01f) << rising;
    }
}

TEST(RiderBrain, SleepsBeyondHisRangeAndWakesAtTheFirst8sLookInsideIt) {
    auto w = TestWorld::Load(Field);
    Rider r = Soviet(w, true);
    CavalryCTRL& sw = *r.Man.GetComponent<CavalryCTRL>();
    Place(r.Horse, {0.f, 0.05f, 150.f});
    sw.DisableRange = sw.DisableRangeVisible = 180.f;
    r.Brain.DisableRange = r.Brain.DisableRangeVisible = 100.f;
    double slept = 0.0;
    while (!sw.Disabled && slept < 5.0) {
        w.Seconds(0.1);
        slept += 0.1;
    }
    ASSERT_TRUE(sw.Disabled);
    EXPECT_FALSE(r.Body.Enabled());
    EXPECT_FALSE(r.Brain.Enabled());
    EXPECT_FALSE(r.Brain.SoldierDetect->ActiveSelf());
    r.Brain.DisableRange = r.Brain.DisableRangeVisible = 200.f;   // awake, he stays so
    w.Seconds(7.7);
    EXPECT_TRUE(sw.Disabled) << "the first look is 8 s on";
    w.Seconds(0.4);
    EXPECT_FALSE(sw.Disabled);
    EXPECT_TRUE(r.Body.Enabled());
    EXPECT_TRUE(r.Brain.Enabled());
    EXPECT_TRUE(r.Brain.SoldierDetect->ActiveSelf());
}

// The sensor lists enemies once each, and the player only for the side he fights against.
TEST(RiderBrain, HisSensorListsEnemiesOnceAndThePlayerOnlyForTheSideHeFightsAgainst) {
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "he plays the Soviet side" : "he plays the Finnish side");
        auto w = TestWorld::Load(Field);
        GameManager::Instance->UnionFaction = soviet;
        Object& sovietRider = w.Find("Rider");
        w.Seconds(0.5);
        const CavalryAI& red = *sovietRider.GetComponent<CavalryAI>();
        const CavalryAI& white = *w.Find("EnemyRider").GetComponentInChildren<CavalryAI>();
        auto listed = [](const CavalryAI& brain, const Object& o) {
            return std::count(brain.Targets.begin(), brain.Targets.end(), ObjectRef(const_cast<Object*>(&o)));
        };
        const Object& player = w.Find("Player");
        EXPECT_EQ(listed(red, player), soviet ? 0 : 1);
        EXPECT_EQ(listed(white, player), soviet ? 1 : 0);
        EXPECT_EQ(listed(white, sovietRider), 1) << "an enemy rider, once";
    }
}

} // namespace
