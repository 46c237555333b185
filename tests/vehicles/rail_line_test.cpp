// Locomotives on a straight line as time passes: the speed their power and engine give them against
// friction, braking and turning about, the buffer rule, the wreck's experience, what driving
// teaches, and the AI driver of the other side's train. On tests/scenes/vehicles/rail_line.json.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/Random.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"
#include "support/TestWorld.h"
#include "vehicles/RailroadNavCol.h"
#include "vehicles/TrainAI.h"
#include "vehicles/TrainCar.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainManager.h"

namespace {

TestWorld Line() {
    TestWorld w = TestWorld::Load("tests/scenes/vehicles/rail_line.json");
    w.Frames(2);
    return w;
}

TrainEngine& Engine(TestWorld& w, const char* name = "Loco") { return *w.Find(name).GetComponent<TrainEngine>(); }

float Z(TestWorld& w, const char* name) { return w.Find(name).GetTransform().Position().z; }

// The first locomotive driven by a player who stands nowhere (so none is found below its deck),
// its power the steam slider's.
void Drive(TestWorld& w) {
    w.Kill(w.Find("Player"));
    w.Frames(1);
    Engine(w).PlayerDriving = true;
}

// Put at z on the line facing +z, its nodes those about it.
void PlaceAt(TestWorld& w, const char* name, float z, const char* ahead, const char* behind) {
    Object& loco = w.Find(name);
    loco.GetTransform().SetPosition({20.f, 1.5f, z});
    w.Frames(1);                                       // what it swept through on the way is forgotten
    loco.GetTransform().SetRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
    TrainEngine& engine = *loco.GetComponent<TrainEngine>();
    engine.Reverse = false;
    engine.ForwardNavCol = w.Find(ahead).GetComponent<RailroadNavCol>();
    engine.ReverseNavCol = w.Find(behind).GetComponent<RailroadNavCol>();
    engine.Direction = Vector3(0.f, 0.f, 1.f);
}

// Power p with engine power E holds the limit of 14 m/s only when p x E x 0.5 beats friction's
// 0.03 x 14 = 0.42 a second.
TEST(RailLine, PowerAndEngineReachTheSpeedLimitOnlyWhenTheyBeatFriction) {
    struct Case {
        float Power, EnginePower;
        bool Reaches;
    };
    for (const Case c : {Case{0.3f, 3.f, true}, Case{0.5f, 2.f, true}, Case{0.28f, 3.f, false}, Case{0.2f, 3.f, false}}) {
        SCOPED_TRACE(testing::Message() << "p " << c.Power << ", E " << c.EnginePower);
        TestWorld w = Line();
        TrainEngine& engine = Engine(w);
        engine.EnginePower = c.EnginePower;
        engine.SpeedControlAI = c.Power;
        engine.TrainStarted = true;
        float fastest = 0.f;
        for (int s = 0; s < 110; ++s) {
            w.Seconds(1);
            fastest = std::max(fastest, engine.SpeedCurrent);
        }
        if (c.Reaches) {
            EXPECT_GT(fastest, 13.95f);
            EXPECT_LT(fastest, 14.1f) << "held at the limit";
        } else {
            EXPECT_LT(fastest, 13.8f);
        }
        EXPECT_GT(Z(w, "Loco"), 500.f) << "it ran along its line";
        EXPECT_NEAR(w.Find("Loco").GetTransform().Position().x, 20.f, 0.05f);
        EXPECT_NEAR(Z(w, "Loco") - Z(w, "Car"), 12.f, 0.5f) << "its car keeps behind it";
    }
}

// Reversed power brakes a running train; past a standstill it runs backwards between its nodes,
// facing as before, and inside a node's trigger it picks its nodes afresh at once.
TEST(RailLine, ReversedPowerBrakesThenTheTrainTurnsAboutKeepingOrRepickingItsNodes) {
    TestWorld w = Line();
    Drive(w);
    TrainEngine& engine = Engine(w);
    RailroadNavCol* first = w.Find("Node0").GetComponent<RailroadNavCol>();
    RailroadNavCol* second = w.Find("Node1").GetComponent<RailroadNavCol>();
    TrainManager::Instance->SteamSliderValue = 0.5f;
    engine.TrainStarted = true;
    w.Seconds(6);
    const float running = engine.SpeedCurrent;
    ASSERT_GT(running, 3.f);
    engine.ReversePower = true;
    w.Seconds(1);
    EXPECT_LT(engine.SpeedCurrent, running) << "it brakes";
    EXPECT_FALSE(engine.Reverse);
    for (int f = 0; f < 600 && engine.SpeedCurrent >= 0.f; ++f) w.Frames(1);
    w.Frames(1);
    EXPECT_TRUE(engine.Reverse);
    EXPECT_TRUE(engine.TrainStarted) << "a driven train does not halt";
    EXPECT_EQ(engine.ForwardNavCol.Get(), second) << "between nodes it keeps them";
    EXPECT_EQ(engine.ReverseNavCol.Get(), first);
    const float before = Z(w, "Loco");
    w.Seconds(2);
    EXPECT_LT(Z(w, "Loco"), before) << "backwards";
    EXPECT_GT(w.Find("Loco").GetTransform().Forward().z, 0.99f) << "still facing as before";
    // Coasting back into the first node, at the line's end: nothing lies behind it.
    TrainManager::Instance->SteamSliderValue = 0.f;
    engine.SpeedCurrent = -1.f;
    for (int f = 0; f < 3000 && !engine.InsideNavCol; ++f) w.Frames(1);
    ASSERT_TRUE(engine.InsideNavCol);
    EXPECT_EQ(engine.ForwardNavCol.Get(), first);
    EXPECT_EQ(engine.ReverseNavCol.Get(), nullptr);
    TrainManager::Instance->SteamSliderValue = 1.f;    // hard forwards: it stops within the node
    engine.ReversePower = false;
    for (int f = 0; f < 600 && engine.SpeedCurrent < 0.f; ++f) w.Frames(1);
    w.Frames(1);
    ASSERT_TRUE(engine.InsideNavCol) << "it turned about inside the node";
    EXPECT_FALSE(engine.Reverse);
    EXPECT_EQ(engine.ForwardNavCol.Get(), second) << "re-picked at once";
    EXPECT_EQ(engine.ReverseNavCol.Get(), first);
}

// Turning about halts an AI train in four cases of ten; a driven train never halts so.
TEST(RailLine, TurningAboutHaltsAnAITrainInFourOfTenCasesAndADrivenOneNever) {
    for (const bool driven : {false, true}) {
        SCOPED_TRACE(driven ? "driven" : "AI");
        TestWorld w = Line();
        Random::Seed(7);
        TrainEngine& engine = Engine(w);
        if (driven) Drive(w);
        int halts = 0;
        for (int i = 0; i < 500; ++i) {
            engine.TrainStarted = true;
            engine.SpeedCurrent = engine.Reverse ? 0.5f : -0.5f;   // the other way from its last
            w.Frames(1);
            halts += !engine.TrainStarted;
        }
        if (driven) {
            EXPECT_EQ(halts, 0);
        } else {
            EXPECT_GT(halts, 160);
            EXPECT_LT(halts, 240);
        }
    }
}

// A buffer met at 1.0 m/s stops the train with its power reversed; at 1.1 m/s it is wrecked, and
// another train's buffer wrecks both locomotives.
TEST(RailLine, ABufferStopsASlowTrainAndWrecksAFastOneAndTheTrainThatCarriesIt) {
    struct Case {
        float Speed;
        bool Wrecked;
    };
    for (const Case c : {Case{1.0f, false}, Case{1.1f, true}}) {
        SCOPED_TRACE(testing::Message() << c.Speed << " m/s");
        TestWorld w = Line();
        TrainEngine& engine = Engine(w);
        TrainEngine& other = Engine(w, "OtherLoco");
        PlaceAt(w, "Loco", 1888.7f, "Node4", "Node3");   // 0.3 m short of the other's buffer
        engine.SpeedCurrent = c.Speed * 1.003f;        // friction's loss over the gap
        engine.TrainStarted = true;
        w.Seconds(2);
        EXPECT_EQ(engine.Destroyed, c.Wrecked);
        EXPECT_EQ(other.Destroyed, c.Wrecked);
        EXPECT_FLOAT_EQ(engine.SpeedCurrent, 0.f);
        if (!c.Wrecked) EXPECT_TRUE(engine.ReversePower) << "the power now pulls back";
    }
    // The line's own buffer stop, met fast: only this locomotive.
    TestWorld w = Line();
    TrainEngine& engine = Engine(w, "OtherLoco");
    PlaceAt(w, "OtherLoco", 1900.f, "Node4", "Node3");
    engine.SpeedCurrent = 12.f;
    engine.TrainStarted = true;
    w.Seconds(12);
    EXPECT_TRUE(engine.Destroyed);
    EXPECT_FALSE(Engine(w).Destroyed);
    EXPECT_LT(Z(w, "OtherLoco"), 2010.f) << "a wreck moves no more";
}

// Met running backwards (a sensor at the train's tail), a buffer stops a slow train with its power
// turned forwards, away from the buffer, and wrecks a fast one.
TEST(RailLine, ABufferMetBackwardsStopsTheTrainWithItsPowerTurnedAwayOrWrecksIt) {
    struct Case {
        float Speed;
        bool Wrecked;
    };
    for (const Case c : {Case{1.0f, false}, Case{1.1f, true}}) {
        SCOPED_TRACE(testing::Message() << c.Speed << " m/s backwards");
        TestWorld w = Line();
        Object& loco = w.Find("OtherLoco");
        TrainEngine& engine = *loco.GetComponent<TrainEngine>();
        loco.GetTransform().SetPosition({20.f, 1.5f, 2002.9f});   // its tail 0.3 m short of the end's buffer
        w.Frames(1);
        engine.Reverse = true;
        engine.ReversePower = true;
        engine.SpeedCurrent = -c.Speed * 1.003f;
        engine.TrainStarted = true;
        engine.PlayerDriving = false;
        engine.SpeedControlAI = 0.f;
        w.Seconds(2);
        EXPECT_EQ(engine.Destroyed, c.Wrecked);
        EXPECT_FLOAT_EQ(engine.SpeedCurrent, 0.f);
        EXPECT_LT(loco.GetTransform().Position().z, 2004.f) << "it did not run through the buffer";
        if (!c.Wrecked) EXPECT_FALSE(engine.ReversePower) << "the power now pulls away from the buffer";
    }
}

// The player's shell that wrecks a locomotive gives 250 experience, once; a second one on the wreck
// nothing.
TEST(RailLine, HisShellsKillGivesExperienceOnce) {
    TestWorld w = Line();
    TrainEngine& engine = Engine(w);
    SkillManager& skills = *SkillManager::Instance;
    const float xp = skills.Xp;
    engine.HitByPlayer = true;
    engine.HP = 5.f;
    engine.UpdateHP();
    EXPECT_FALSE(engine.Destroyed) << "5 hit points left";
    engine.HP = -5.f;
    engine.UpdateHP();
    EXPECT_TRUE(engine.Destroyed);
    EXPECT_FLOAT_EQ(skills.Xp, xp + 250.f);
    engine.HP = -20.f;
    engine.UpdateHP();
    EXPECT_FLOAT_EQ(skills.Xp, xp + 250.f) << "once";
    EXPECT_TRUE(w.TryFind("Loco")) << "the wreck stands";
}

// Driving at speed, each second may teach the locomotive (one draw above 0.98) or, only in a second
// that did not, mechanics (a second draw above 0.99).
TEST(RailLine, DrivingTeachesLocomotiveNowAndThenAndMechanicsOnlyInOtherTicks) {
    TestWorld w = Line();
    Random::Seed(3);
    TrainEngine& engine = Engine(w);
    SkillManager& skills = *SkillManager::Instance;
    Drive(w);
    TrainManager::Instance->SteamSliderValue = 0.1f;
    engine.TrainStarted = true;
    engine.MaxSpeed = 2.f;                             // slow enough to stay on the line for 10 minutes
    int locomotive = 0, mechanic = 0;
    w.Seconds(2);
    for (int s = 0; s < 600; ++s) {
        const float l = skills.Locomotive, m = skills.Mechanic;
        w.Seconds(1);
        const bool learnt = skills.Locomotive > l, fixed = skills.Mechanic > m;
        EXPECT_FALSE(learnt && fixed) << "second " << s;
        locomotive += learnt;
        mechanic += fixed;
    }
    EXPECT_GT(locomotive, 3);
    EXPECT_LT(locomotive, 30);
    EXPECT_GT(mechanic, 0);
    EXPECT_LT(mechanic, 20);
}

// The other side's driver: for a Soviet player a Finnish train (side 1) starts only once he is
// within 600 m and a decision draws below 0.5; his own side's train never moves by itself.
TEST(RailLine, TheAIStartsTheOtherSidesTrainOnlyWithinSixHundredMetresOfHim) {
    TestWorld w = Line();
    Random::Seed(11);
    for (const char* name : {"Loco", "OtherLoco"}) {
        Object& o = w.Find(name);
        o.AddComponent<TrainAI>()->RefTrainEngine = o.GetComponent<TrainEngine>();
    }
    TrainEngine& finnish = Engine(w);
    TrainEngine& soviet = Engine(w, "OtherLoco");
    Object& player = w.Find("Player");
    player.GetTransform().SetPosition({0.f, 0.05f, -620.f});    // 625 m from the Finnish train
    w.Seconds(300);
    EXPECT_FALSE(finnish.TrainStarted) << "too far";
    EXPECT_TRUE(finnish.ReversePower) << "its driver stands ready";
    player.GetTransform().SetPosition({0.f, 0.05f, -580.f});
    for (int s = 0; s < 900 && !finnish.TrainStarted; ++s) w.Seconds(1);
    EXPECT_TRUE(finnish.TrainStarted) << "within 15 minutes, a decision every 10 to 59 s";
    EXPECT_FALSE(soviet.TrainStarted);
    EXPECT_FALSE(soviet.ReversePower) << "no driver on his own side's train";
    EXPECT_FLOAT_EQ(Z(w, "OtherLoco"), 1900.f);
}

// A train 501 m from its start has its power reversed, and for 40 s no decision and no range check
// runs; one he drives the AI never touches.
TEST(RailLine, AStrayAITrainTurnsBackAndRestsFortySecondsAndADrivenOneIsLeftAlone) {
    for (const bool driven : {false, true}) {
        SCOPED_TRACE(driven ? "driven" : "AI");
        TestWorld w = Line();
        Random::Seed(5);
        Object& loco = w.Find("Loco");
        TrainAI& ai = *loco.AddComponent<TrainAI>();
        ai.RefTrainEngine = loco.GetComponent<TrainEngine>();
        TrainEngine& engine = Engine(w);
        w.Frames(2);
        ASSERT_TRUE(engine.ReversePower);
        engine.PlayerDriving = driven;
        loco.GetTransform().SetPosition({20.f, 1.5f, 506.f});           // 501 m from its start
        w.Find("Player").GetTransform().SetPosition({15.f, 0.05f, 506.f});
        w.Seconds(1.1);
        if (driven) {
            w.Seconds(120);
            EXPECT_TRUE(engine.ReversePower);
            EXPECT_FALSE(ai.ReturningToStartPosition);
            EXPECT_FALSE(engine.TrainStarted);
            continue;
        }
        EXPECT_FALSE(engine.ReversePower);
        EXPECT_TRUE(ai.ReturningToStartPosition);
        engine.SpeedControlAI = 0.5f;
        w.Seconds(38.5);
        EXPECT_FALSE(engine.ReversePower) << "no range check meanwhile";
        EXPECT_FALSE(engine.TrainStarted) << "no decision meanwhile";
        EXPECT_TRUE(ai.ReturningToStartPosition);
        w.Seconds(2);
        EXPECT_FLOAT_EQ(engine.SpeedControlAI, 0.f) << "back under its driver after 40 s";
        EXPECT_TRUE(engine.ReversePower) << "still astray: turned again";
    }
}

} // namespace
