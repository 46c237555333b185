// Ship motion: the player's thrust and steering, the steam, the AI's waypoint steering, a wreck
// settling, and the engine's water line that holds every hull. The player's stick is set directly:
// the fixture has no player, only the ship he would steer.
#include <gtest/gtest.h>

#include <cmath>

#include "naval/IroncladControl.h"
#include "naval/IroncladMotor.h"
#include "platform/HullHold.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Sea = "tests/scenes/naval/motion.json";
// The motor scales its push by the frame's length and the body turns that push into speed over one
// physics step, so the expected speeds below carry both factors, Frame in the force and Step in
// the division by mass.
constexpr float Frame = 1.f / 30.f, Step = 0.02f;

// The members are initialised in the order they stand: the world first, then references into it,
// so W must stay on top. The stick lives in statics that outlast the world, and the destructor
// centres it so that one case's helm does not leak into the next.
struct Steamer {
    TestWorld W = TestWorld::Load(Sea);
    IroncladControl& Ship = *W.Find("Steamer").GetComponent<IroncladControl>();
    IroncladMotor& Motor = *Ship.FromIroncladMotor;
    Rigidbody& Hull = *Ship.BoatRigidbody;

    Steamer() { W.Frames(2); }
    ~Steamer() { Stick(0.f, 0.f); }
    static void Stick(float v, float h) {
        PlayerMotor::v = v;
        PlayerMotor::h = h;
    }
};

// Each case measures a single push. Ahead at 60 of steam it is 0.6 × 1/30 × 100000 × 60 × 0.0167,
// about 2004, and a tow takes 0.1 off the share in either direction.
TEST(ShipMotion, ThePlayersThrustByStickAndTow) {
    struct Case {
        const char* Name;
        float Stick;
        bool Towing;
        float Share;        // of bow × dt × 100000 × steam × multiplier
    };
    for (const Case& c : {Case{"ahead", 1, false, 0.6f}, {"astern", -1, false, -0.5f},
                          {"ahead with a barge", 1, true, 0.5f}, {"astern with a barge", -1, true, -0.4f}}) {
        SCOPED_TRACE(c.Name);
        Steamer s;
        if (c.Towing) s.Ship.BargeTowed = &s.W->CreateObject("Barge");
        s.Motor.PlayerSailingShip = true;
        // The expected force below has 60 written into it, so a scene that starts her at another
        // pressure must fail here and not as a wrong speed.
        ASSERT_FLOAT_EQ(s.Ship.SteamPressure, 60.f);
        Steamer::Stick(c.Stick, 0.f);
        s.W.Frames(1);                              // the frame's push waits for the next step
        // Centred before the second frame, which is there to let the physics step take up the
        // first push and must not queue another.
        Steamer::Stick(0.f, 0.f);
        s.W.Frames(1);
        const float force = c.Share * Frame * 100000.f * 60.f * 0.0167f;
        const Vector3 v = s.Hull.Velocity();
        EXPECT_NEAR(v.z, force / s.Hull.Mass * Step, 1e-6f);
        EXPECT_NEAR(v.x, 0.f, 1e-7f);
        // Compares two truths: Speed must be above zero in the cases ahead and must not be in
        // those astern.
        EXPECT_EQ(s.Motor.Speed > 0.f, c.Stick > 0.f);
    }
}

// Opmode 1 follows the flagship, and 50 m and 70 m stand on either side of the 60 m limit. The
// last case sets Reverse as well and still expects thrust ahead, so following overrides it.
TEST(ShipMotion, TheAIsThrustAheadAsternAndWhileFollowing) {
    struct Case {
        const char* Name;
        int Opmode;
        bool Reverse;
        float FromFlagship;     // metres
        float Share;            // of bow × dt × 100000 × multiplier, with no steam factor
    };
    for (const Case& c : {Case{"on its own", 0, false, 0, 0.4f}, {"on its own astern", 0, true, 0, -0.4f},
                          {"following, within 60 m", 1, false, 50, 0.f}, {"following, beyond 60 m", 1, true, 70, 0.4f}}) {
        SCOPED_TRACE(c.Name);
        Steamer s;
        // Half of full steam: if the pressure entered the AI's thrust, the speeds would come out
        // at about half of those expected.
        s.Ship.SteamPressure = 30.f;                // the AI's thrust ignores it
        s.Motor.NavColSailing = true;
        s.Motor.Opmode = c.Opmode;
        s.Motor.Reverse = c.Reverse;
        // The stored vector and the flagship's real place are given the same distance, so the case
        // holds whether the motor reads the one or measures the other.
        s.Motor.flagshipdirection = {0.f, 0.f, c.FromFlagship};
        if (c.Opmode == 1) {
            Object& flagship = s.W.Find("Tower");
            flagship.GetComponent<Rigidbody>()->Teleport({0.f, 0.f, c.FromFlagship}, flagship.GetTransform().Rotation());
            s.Motor.FlagShip = &flagship;
        }
        s.W.Frames(1);
        s.Motor.NavColSailing = false;              // one frame's push only
        s.W.Frames(1);
        EXPECT_NEAR(s.Hull.Velocity().z, c.Share * Frame * 100000.f / s.Hull.Mass * Step, 1e-6f);
    }
}

// The figures fit a gain of 0.4 a second against a loss of a hundredth of the pressure a second at
// full ahead. The two balance at 40, and after 60 s from 60 there is 40 + 20 × exp(-0.6), about
// 51.
TEST(ShipMotion, SteamFallsTowardsFortyHeldFullAheadAndClimbsBackToSixty) {
    Steamer s;
    s.Motor.PlayerSailingShip = true;
    Steamer::Stick(1.f, 0.f);
    s.W.Seconds(60);
    EXPECT_NEAR(s.Ship.SteamPressure, 40.f + 20.f * std::exp(-0.6f), 0.3f);
    s.Ship.SteamPressure = 40.f;
    s.W.Seconds(10);
    EXPECT_NEAR(s.Ship.SteamPressure, 40.f, 0.02f) << "where loss and gain meet";
    Steamer::Stick(0.f, 0.f);
    s.W.Seconds(10);
    EXPECT_NEAR(s.Ship.SteamPressure, 44.f, 0.05f) << "0.4 a second";
    s.W.Seconds(60);
    // From 44 the climb needs 40 s, so 60 s is ample. The gain comes in whole frames, so the last
    // one may overshoot 60 by up to 0.4 / 30.
    EXPECT_GE(s.Ship.SteamPressure, 60.f);
    EXPECT_LE(s.Ship.SteamPressure, 60.f + 0.4f * Frame);
}

// Authority is a tenth of the speed, held between 0.1 and 1, so she answers the helm a little even
// at rest. Its sign turns with sternway, but not for a mere drift: -0.005 still gives +0.1, while
// -0.5 gives -0.1, raised from 0.05 to the floor.
TEST(ShipMotion, SteeringAuthorityGrowsWithSpeedAndReversesAstern) {
    struct Case {
        float Speed, Authority;
    };
    for (const Case& c : {Case{0, 0.1f}, {5, 0.5f}, {10, 1}, {20, 1}, {-0.005f, 0.1f}, {-0.5f, -0.1f}, {-5, -0.5f}, {-20, -1}}) {
        SCOPED_TRACE(c.Speed);
        Steamer s;
        s.Motor.PlayerSailingShip = true;
        s.Hull.SetVelocity({0.f, 0.f, c.Speed});
        Steamer::Stick(0.f, 1.f);
        s.W.Frames(1);
        // Steam scales the torque too. At 60 this is 1.002, and dividing by it leaves the
        // authority alone.
        const float k = s.Ship.SteamPressure * 0.0167f;
        EXPECT_NEAR(s.Motor.Torque.y / (Frame * 200000.f * k), c.Authority, 0.002f);
        EXPECT_NEAR(s.Motor.Torque.x, 0.f, 1e-6f);
    }
}

// The helm is gentle at 15 degrees off the bow and hard at 25, towards the side the waypoint lies
// on. Dead ahead counts as starboard, hence +0.2 and a sign of +1.
TEST(ShipMotion, WaypointSteeringByTheWaypointsBearing) {
    struct Case {
        const char* Name;
        float Bearing;      // degrees from the bow, negative to port
        float Turn;
    };
    for (const Case& c : {Case{"dead ahead", 0, 0.2f}, {"15 degrees to port", -15, -0.2f}, {"25 degrees to port", -25, -0.8f},
                          {"25 degrees to starboard", 25, 0.8f}, {"astern to starboard", 170, 0.8f},
                          {"astern to port", -170, -0.8f}}) {
        SCOPED_TRACE(c.Name);
        Steamer s;
        const float a = glm::radians(c.Bearing);
        // Sine goes to x and cosine to z, as a bearing is measured from the bow along +z: 25
        // degrees at 200 m is about 85 m to starboard and 181 m ahead. This holds while she heads
        // along +z, as her position is used here but not her rotation.
        s.Motor.Waypoint = s.Ship.GetTransform().Position() + Vector3(std::sin(a), 0.f, std::cos(a)) * 200.f;
        s.Motor.SailToWaypoint();
        EXPECT_NEAR(s.Motor.Torque.y / (Time::DeltaTime() * 220000.f), c.Turn, 1e-4f);
        EXPECT_FLOAT_EQ(s.Motor.directionsign, c.Bearing < 0.f ? -1.f : 1.f);
    }
}

// A released wreck goes down 0.1 m a second: 1 m after 10 s. Another 30 s would take her to 4 m,
// so the last check shows that she stops at 3 m, give or take one frame's sinking.
TEST(ShipMotion, AWreckInTowFloatsAndOnceReleasedSinksToThreeMetres) {
    Steamer s;
    s.Ship.Destroyed = true;
    s.Ship.Towed = true;
    s.Ship.IroncladTowing = &s.W.Find("Tower");
    s.W.Seconds(5);
    EXPECT_NEAR(s.Ship.GetTransform().Position().y, 0.f, 1e-4f);
    s.Ship.Towed = false;
    s.Ship.IroncladTowing = {};
    s.W.Seconds(10);
    EXPECT_NEAR(s.Ship.GetTransform().Position().y, -1.f, 0.01f);
    s.W.Seconds(30);
    const float y = s.Ship.GetTransform().Position().y;
    EXPECT_LE(y, -3.f);
    EXPECT_GT(y, -3.f - 0.1f * Frame - 1e-4f);
}

TEST(WaterLine, HeldHullsKeepHeightAndSprungOnesSettleLevel) {
    Steamer s;
    // Held: a shove upwards changes nothing of its height, roll or pitch.
    s.Hull.AddForce({0.f, 5e6f, 0.f});
    s.Hull.AddTorque({5e6f, 0.f, 5e6f});
    s.W.Seconds(2);
    EXPECT_NEAR(s.Ship.GetTransform().Position().y, 0.f, 1e-4f);
    EXPECT_NEAR(s.Ship.GetTransform().Up().y, 1.f, 1e-4f);
    // Sprung: dropped in tilted from 3 m, it comes to rest level at its line.
    Object& buoy = s.W.Find("Buoy");
    buoy.GetComponent<Rigidbody>()->Teleport({60.f, 3.f, 0.f}, Math::Euler({20.f, 0.f, 10.f}));
    s.W.Seconds(8);
    EXPECT_NEAR(buoy.GetTransform().Position().y, buoy.GetComponent<HullHold>()->WaterLine(), 0.02f);
    // Pins the line itself, since the check before it compares the buoy with whatever the hold
    // reports.
    EXPECT_NEAR(buoy.GetComponent<HullHold>()->WaterLine(), 0.5f, 1e-6f);
    // The upright part of the up vector is the cosine of the tilt, so 0.999 allows about 2.5
    // degrees.
    EXPECT_GT(buoy.GetTransform().Up().y, 0.999f);
}

} // namespace
