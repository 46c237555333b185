// The flight model: the attitude signs, the player's throttle stick, thrust and lift fading to none
// at about 555.6 m, a jet's halved lift, the stall, the reverse-thrust cut and the crash rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "air/AirplaneUI.h"
#include "flight_range.h"
#include "player/PlayerStats.h"

namespace {

constexpr Vector3 Far{2000.f, 0.f, 0.f};      // aircraft compared side by side stand this far apart

// A stick pushed forward (+) or back (-): 1 is beyond its rim, as far as it goes; 0.2 is a fifth
// of its radius.
constexpr float StickRadius = 130.f;

void RightStick(TestWorld& w, float forward, double seconds) {
    w.HoldStick(ui::Center(w.Find("RightStick")), {0.f, (std::fabs(forward) < 1.f ? StickRadius : 300.f) * forward}, seconds);
}

void LeftStick(TestWorld& w, float forward, double seconds) {
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, (std::fabs(forward) < 1.f ? StickRadius : 300.f) * forward}, seconds);
}

// Without drag the aircraft meets the ground at the speed it was given.
void NoDrag(Aircraft& a) { a.Motor.PlaneRigidbody->Drag = 0.f; }

TEST(FlightModel, APositivePitchInputLowersTheNoseWhoeverFlies) {
    struct Case { bool Player; float Input; bool NoseDown; };
    for (const Case c : {Case{true, 1.f, true}, Case{true, -1.f, false}, Case{false, 1.f, true}, Case{false, -1.f, false}}) {
        SCOPED_TRACE(std::string(c.Player ? "player" : "AI") + (c.Input > 0 ? " forward" : " back"));
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 0});
        if (c.Player) {
            Board(w, a);
            ASSERT_TRUE(a.Control.PlayerInPlane);
            Place(a, {60, 300, 0}, {0, 0, 0});
            RightStick(w, c.Input, 0.6);
        } else {
            FlyByAI(a);
            Place(a, {60, 300, 0}, {0, 0, 0});
            a.AI.vR = c.Input;
            w.Seconds(0.6);
        }
        const float forwardY = a.Body.GetTransform().Forward().y;
        if (c.NoseDown) {
            EXPECT_LT(forwardY, -0.02f);
            EXPECT_GT(Pitch(a), 0.f);
            EXPECT_LT(Pitch(a), 90.f) << "just above 0 is nose below the horizon";
        } else {
            EXPECT_GT(forwardY, 0.02f);
            EXPECT_GT(Pitch(a), 270.f) << "just below 360 is nose above it";
        }
    }
}

TEST(FlightModel, TheThrottleStickHasADeadZoneOfAQuarterAndFullForwardOpensItAt0375ASecond) {
    struct Case { float Stick; double Seconds; float Throttle; };
    for (const Case c : {Case{0.2f, 1.0, 0.f}, Case{-0.2f, 1.0, 0.f}, Case{1.f, 1.0, 0.375f}, Case{1.f, 4.0, 1.f}}) {
        SCOPED_TRACE(c.Stick);
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 0});
        Board(w, a);
        ASSERT_TRUE(a.Control.EngineOn);
        Place(a, {60, 400, 0}, {0, 0, 60});
        const float before = a.Motor.EngineThrottle;
        LeftStick(w, c.Stick, c.Seconds);
        EXPECT_NEAR(a.Motor.EngineThrottle - before, c.Throttle, 0.03f);
        EXPECT_LE(a.Motor.EngineThrottle, 1.f);
    }
}

// Every aircraft's mass and drag fly with the constants: at full throttle from a standstill on the
// ground each lifts off by itself and climbs, and none gets far past the height where thrust ends.
TEST(FlightModel, EveryAircraftTakesOffAtFullThrottleAndStaysBelowTheCeiling) {
    for (const char* name : {"FokkerXXI", "PolikarpovI16", "SturmovikIL2", "TupolevSB2FIN", "TupolevSB2RUS", "MIG23", "Mi24Hind"}) {
        SCOPED_TRACE(name);
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, name, {60, 1.5f, -2000});
        w.Seconds(1);
        FlyByAI(a);
        a.Motor.EngineThrottle = 1.f;
        w.Seconds(20);
        EXPECT_FALSE(a.Control.Destroyed);
        EXPECT_GT(a.Body.GetTransform().Position().y, 20.f);
        float highest = 0.f;
        for (int i = 0; i < 60; ++i) {
            w.Seconds(1);
            highest = std::max(highest, a.Body.GetTransform().Position().y);
        }
        EXPECT_LT(highest, 700.f);
    }
}

// Two aircraft side by side, one with the quantity under test and one without: equal speeds mean
// the quantity gave nothing.
TEST(FlightModel, ThrustAndLiftAreNoneFromAbout556Metres) {
    struct Case { float Height; bool Acts; };
    for (const Case c : {Case{300.f, true}, Case{560.f, false}, Case{800.f, false}}) {
        SCOPED_TRACE(c.Height);
        TestWorld w = FlightRange();
        Aircraft full = Parked(w, "FokkerXXI", {60, 0.7f, 0});
        Aircraft idle = Parked(w, "FokkerXXI", Vector3(60, 0.7f, 0) + Far);
        Aircraft wingless = Parked(w, "FokkerXXI", Vector3(60, 0.7f, 0) - Far);
        for (Aircraft* a : {&full, &idle, &wingless}) {
            FlyByAI(*a);
            Place(*a, a->Body.GetTransform().Position() * Vector3(1, 0, 1) + Vector3(0, c.Height, 0), {0, 0, 60});
        }
        full.Motor.EngineThrottle = wingless.Motor.EngineThrottle = 1.f;
        wingless.Motor.LiftFactor = 0.f;
        w.Seconds(0.5);
        const Vector3 vf = full.Motor.PlaneRigidbody->Velocity(), vi = idle.Motor.PlaneRigidbody->Velocity(),
                      vw = wingless.Motor.PlaneRigidbody->Velocity();
        if (c.Acts) {
            EXPECT_GT(vf.z - vi.z, 3.f) << "thrust";
            EXPECT_GT(vf.y - vw.y, 1.f) << "lift";
        } else {
            EXPECT_NEAR(vf.z, vi.z, 1e-3f) << "no thrust";
            EXPECT_NEAR(vf.y, vw.y, 1e-3f) << "no lift";
        }
    }
}

// Lift read as the climb an aircraft gains over its twin without wings in a fifth of a second.
float LiftGained(float height, float throttle) {
    TestWorld w = FlightRange();
    Aircraft jet = Parked(w, "MIG23", {60, 0.7f, 0});
    Aircraft wingless = Parked(w, "MIG23", Vector3(60, 0.7f, 0) + Far);
    for (Aircraft* a : {&jet, &wingless}) {
        FlyByAI(*a);
        Place(*a, a->Body.GetTransform().Position() * Vector3(1, 0, 1) + Vector3(0, height, 0), {0, 0, 90});
        a->Motor.EngineThrottle = throttle;
    }
    wingless.Motor.LiftFactor = 0.f;
    w.Seconds(0.2);
    return jet.Motor.PlaneRigidbody->Velocity().y - wingless.Motor.PlaneRigidbody->Velocity().y;
}

TEST(FlightModel, AJetAbove10MetresAtFullThrottleHasHalfItsLift) {
    const float low = LiftGained(8.f, 1.f) / LiftGained(8.f, 0.f);
    const float high = LiftGained(60.f, 1.f) / LiftGained(60.f, 0.f);
    EXPECT_NEAR(low, 1.f, 0.1f) << "at 10 m or lower full lift at any throttle";
    EXPECT_NEAR(high, 0.5f, 0.08f);
}

TEST(FlightModel, AStallStartsBelow15MetresASecondOnlyAboveItsHeightAndNeverOnAHelicopter) {
    struct Case { const char* Template; bool Player; float Height; float NoseUp; bool Stalls; float Addition; };
    for (const Case c : {Case{"FokkerXXI", true, 30.f, 0.f, true, 0.5f}, Case{"FokkerXXI", true, 30.f, 20.f, true, 1.2f},
                         Case{"FokkerXXI", true, 20.f, 0.f, false, 0.f}, Case{"FokkerXXI", false, 110.f, 0.f, true, 0.25f},
                         Case{"FokkerXXI", false, 110.f, 20.f, true, 0.6f}, Case{"FokkerXXI", false, 90.f, 0.f, false, 0.f},
                         Case{"Mi24Hind", true, 200.f, 0.f, false, 0.f}, Case{"Mi24Hind", false, 200.f, 0.f, false, 0.f}}) {
        SCOPED_TRACE(std::string(c.Template) + (c.Player ? " player " : " AI ") + std::to_string(c.Height));
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, c.Template, {60, 1.5f, 0});
        if (c.Player) Board(w, a);
        else FlyByAI(a);
        Place(a, {60, c.Height, 0}, {0, 0, 5}, {-c.NoseUp, 0, 0});
        w.Frames(2);
        EXPECT_EQ(a.Motor.Stalling, c.Stalls);
        EXPECT_FLOAT_EQ(a.Motor.StallVrAddition, c.Addition);
        if (!c.Stalls) continue;
        Place(a, {60, c.Height + 50.f, 0}, a.Body.GetTransform().Forward() * 40.f, a.Body.GetTransform().EulerAngles());
        w.Frames(2);
        EXPECT_FALSE(a.Motor.Stalling) << "back above 15 m/s the stall ends";
        EXPECT_EQ(a.Motor.StallVrAddition, 0.f);
    }
}

// Touching down at 37 m/s counts as a ground contact (a landing); at 30 m/s upright it is ignored.
// The speed the contact is judged by is the one the flight model read in the frame before.
TEST(FlightModel, ReverseThrustIsCutTwoSecondsAfterACountedGroundContact) {
    struct Case { float Speed; bool Counted; };
    for (const Case c : {Case{37.f, true}, Case{30.f, false}}) {
        SCOPED_TRACE(c.Speed);
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 0});
        Board(w, a);
        Place(a, {60, 300, 0}, {0, 0, 0});
        w.Seconds(2.5);                        // the last contact is long past
        NoDrag(a);
        Place(a, {60, 0.95f, 0}, {0, -5.f, c.Speed});
        LeftStick(w, -1.f, 1.0);
        EXPECT_FALSE(a.Control.Destroyed) << "an upright touchdown at 38 m/s or less is a landing";
        if (c.Counted) EXPECT_LT(a.Motor.EngineThrottle, -0.2f);
        else EXPECT_EQ(a.Motor.EngineThrottle, 0.f);
        LeftStick(w, -1.f, 1.5);
        EXPECT_EQ(a.Motor.EngineThrottle, 0.f);
    }
}

// What the aircraft touches, how fast and which way up, and who flies it.
TEST(FlightModel, OnlyTheGroundCrashesAnAircraftAndAnAIOneOnlyTooFastOrOnRaisedGround) {
    enum Pilot { AI, Player };
    struct Case { const char* Name; Pilot Who; float X; float Speed; bool UpsideDown; bool Active; bool Crashes; };
    const float hillTop = 10.f, shedTop = 10.f;
    for (const Case c : {Case{"AI on the ground at 37", AI, 60.f, 37.f, false, true, false},
                         Case{"AI on the ground at 45", AI, 60.f, 45.f, false, true, true},
                         Case{"AI on the hill at 37", AI, 300.f, 37.f, false, true, true},
                         Case{"AI on the shed at 80", AI, -300.f, 80.f, false, true, false},
                         Case{"player upright at 37", Player, 60.f, 37.f, false, true, false},
                         Case{"player upright at 50", Player, 60.f, 50.f, false, true, true},
                         Case{"player upside down at 10", Player, 60.f, 10.f, true, true, true},
                         Case{"player upside down, no active aircraft", Player, 60.f, 10.f, true, false, false}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 500});
        if (c.Who == Player) Board(w, a);
        else FlyByAI(a);
        if (!c.Active) AirplaneManager::Instance->ActiveAirplane = ObjectRef();
        const float top = c.X == 300.f ? hillTop : c.X == -300.f ? shedTop : 0.f;
        NoDrag(a);
        const int health = PlayerStats::Instance->Health;
        Place(a, {c.X, top + 0.95f, -10.f}, {0, -5.f, c.Speed}, {0, 0, c.UpsideDown ? 180.f : 0.f});
        w.Seconds(0.6);
        EXPECT_EQ(a.Control.Destroyed, c.Crashes);
        if (c.Who != Player || !c.Crashes) continue;
        EXPECT_FALSE(a.Control.PlayerInPlane) << "the crash puts him out";
        EXPECT_GE(health - PlayerStats::Instance->Health, 25);
        EXPECT_LE(health - PlayerStats::Instance->Health, 124);
    }
}

// Cruising at 80 % throttle the fighter's lift carries its weight at about 100 m and 37 m/s, where
// the thinning air balances it: let alone, it neither climbs away nor sinks.
TEST(FlightModel, AFighterCruisingLevelHoldsItsHeightWithTheSticksAtRest) {
    TestWorld w = FlightRange();
    Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 0});
    Board(w, a);
    ASSERT_TRUE(a.Control.PlayerInPlane);
    Place(a, {60, 100, -1000}, {0, 0, 40});
    a.Motor.EngineThrottle = 0.8f;
    float lowest = 100.f, highest = 100.f;
    for (int i = 0; i < 40; ++i) {
        w.Seconds(0.5);
        const float y = a.Body.GetTransform().Position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GT(lowest, 95.f);
    EXPECT_LT(highest, 105.f);
    EXPECT_NEAR(a.Motor.AirSpeed, 37.f, 4.f);
    EXPECT_FALSE(a.Motor.Stalling);
}

// Beyond the ground there is only the sea: an aircraft that comes down to it crashes, with the
// player aboard or not, and the flight model's lift back to the surface is for ground it fell through.
TEST(FlightModel, BeyondTheGroundAnAircraftComingDownToTheSeaCrashes) {
    for (const bool player : {true, false}) {
        SCOPED_TRACE(player ? "the player's" : "unmanned");
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 0});
        if (player) Board(w, a);
        a.Control.EngineOn = true;
        Place(a, {3400, 30, 0}, {40, 0, 0}, {0, 90, 0});
        const int health = PlayerStats::Instance->Health;
        w.Seconds(6);
        EXPECT_TRUE(a.Control.Destroyed);
        EXPECT_FALSE(a.Control.PlayerInPlane);
        if (player) {
            EXPECT_LT(PlayerStats::Instance->Health, health);
        }
    }
    TestWorld w = FlightRange();
    Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 0});
    a.Control.EngineOn = true;
    Place(a, {60, -3, 0}, {0, 0, 0});
    w.Frames(2);
    EXPECT_FALSE(a.Control.Destroyed) << "fallen through the ground it is set back on it";
    EXPECT_GT(a.Body.GetTransform().Position().y, -1.f);
}

// Counted step by step (a frame of one physics step each) over 600 steps, well before the pilot's
// first cycle. A Finnish pilot is always at war; his first cycle would note it, the test does.
TEST(FlightModel, TheSensorsAreLiveOneStepIn300OnlyAbove25MetresTheAirOneNeverOnABomber) {
    struct Case { const char* Name; const char* Template; float Height; bool HasAirTarget; bool Passive; int Air; int Ground; };
    for (const Case c : {Case{"fighter at 100 m", "FokkerXXI", 100.f, false, false, 2, 2},
                         Case{"fighter at 20 m", "FokkerXXI", 20.f, false, false, 0, 0},
                         Case{"fighter with an air target", "FokkerXXI", 100.f, true, false, 2, 0},
                         Case{"bomber", "TupolevSB2FIN", 100.f, false, false, 0, 2},
                         Case{"passive fighter", "FokkerXXI", 100.f, false, true, 0, 0}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = FlightRange();
        Aircraft a = Bring(w, c.Template, {60, 1.5f, 0});
        a.Control.Passive = c.Passive;
        a.Motor.PlaneRigidbody->UseGravity = false;
        Place(a, {60, c.Height, 0}, {0, 0, 0});
        a.AI.WarWithQuelmira = true;
        if (c.HasAirTarget) a.AI.TargetMainAir = ObjectRef(&w.Find("Hill"));
        ASSERT_TRUE(a.AI.DetectAir && a.AI.DetectGround);
        int air = 0, ground = 0;
        for (int step = 0; step < 600; ++step) {
            w->Frame(0.02);
            air += a.AI.DetectAir->ActiveSelf() ? 1 : 0;
            ground += a.AI.DetectGround->ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(air, c.Air);
        EXPECT_EQ(ground, c.Ground);
    }
}

} // namespace
