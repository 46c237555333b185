// The player's body driven as a player drives it: fingers on the two sticks and time passing, on
// the battle scene's own player (data/scenes/frame/player.json) standing on level ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "artillery/ArtilleryManager.h"
#include "frame/GameManager.h"
#include "persistence/LoadManager.h"
#include "platform/CapsuleCollider.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "support/TestWorld.h"
#include "world/TerrainModManager.h"

namespace {

// At 30 frames and 50 physics steps a second, a frame holds one or two steps, 1.67 on average.
// Tests that count frames rely on this.
constexpr float FrameSeconds = 1.f / 30.f;     // the headless frame
constexpr float StepSeconds = 0.02f;           // the physics step
const Vector2 LeftStick{150, 150}, RightStick{1130, 150};   // their centres; each is 200 pixels across
constexpr int LeftFinger = 1, RightFinger = 2;

// The first scene's kept objects come up, the menu's choices are made, then the field loads.
TestWorld EnterField(const std::function<void(GameManager&, LoadManager&)>& choose = {},
                     const char* field = "tests/scenes/player/motor_field.json") {
    // The order matters: the managers come up with the first scene, the choices are written into
    // them, and the field's objects find those choices when they start. A loading error is
    // recorded as a failure but the world is still returned, so a test may go on without a player.
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        if (choose && GameManager::Instance && LoadManager::Instance) choose(*GameManager::Instance, *LoadManager::Instance);
        w->LoadSceneNow(TestWorld::SourcePath(field));
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering the field failed: " << e.what();
    }
    return w;
}

// These helpers look the player up anew at each call, so they stay right when a loop enters a
// fresh world. They need a loaded field, since the instance is dereferenced without a check.
PlayerMotor& Motor() { return *PlayerMotor::Instance; }
Transform& Body() { return Motor().GetTransform(); }
float Heading() { return Body().EulerAngles().y; }

// Puts a finger on a stick and pushes it to the given axes; the body has read them once on return.
void Hold(TestWorld& w, int finger, Vector2 centre, Vector2 axes) {
    // The finger lands on the centre first and is dragged a frame later, as a thumb would. A full
    // deflection is 100 pixels, half the stick's width, so axes of {0, 0.8} on the left stick move
    // the finger from (150, 150) to (150, 230).
    w.FingerDown(finger, centre);
    w.Frames(1);
    w.FingerMove(finger, centre + axes * 100.f);
    w.Frames(1);
}

// Standing still where he is put, out of the physics' way.
void PlaceStill(TestWorld& w, Vector3 at, float heading = 0.f) {
    // With the body kinematic, gravity cannot pull it down from places in mid-air or off the
    // ground. It stays kinematic afterwards, so this does not suit a test in which he must walk.
    Motor().PlayerRigidbody->IsKinematic = true;
    Body().SetPosition(at);
    Body().SetEulerAngles({0, heading, 0});
    w.Frames(1);
}

TEST(PlayerBody, DraggingTheLeftStickWalksHimForwardOverTheGroundAndHeStopsWhenLetGo) {
    TestWorld w = EnterField();
    ASSERT_NE(PlayerMotor::Instance, nullptr);
    w.Seconds(0.5);                                        // settle on the ground
    const Vector3 start = Body().Position();

    Hold(w, LeftFinger, LeftStick, {0, 1});
    w.Seconds(2);
    const Vector3 walked = Body().Position();
    EXPECT_GT(walked.z - start.z, 3.f) << "forward is +z";
    EXPECT_NEAR(walked.x, start.x, 0.05f);
    EXPECT_NEAR(walked.y, start.y, 0.1f) << "he walks on the ground";
    EXPECT_EQ(PlayerMotor::v, 1.f);
    EXPECT_GT(Motor().Speed, 1.f);
    // The static position is compared with the body's own, read in the same frame. Half a metre
    // leaves room for the one frame of delay at walking speed.
    EXPECT_NEAR(PlayerMotor::PosZ, walked.z, 0.5f) << "the published place trails by at most a frame";

    w.FingerUp(LeftFinger, LeftStick + Vector2(0, 100));
    w.Seconds(1.5);
    EXPECT_EQ(PlayerMotor::v, 0.f);
    EXPECT_LT(Motor().Speed, 0.2f);
}

// The battlefield's ground is made of many small triangles; their edges must not twist him.
TEST(PlayerBody, WalkingStraightAheadForAMinuteKeepsHisHeadingByTheStickAndByW) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "W held" : "left stick held ahead");
        TestWorld w = EnterField({}, "tests/scenes/player/walk_field.json");
        Body().SetPosition({0.5f, 0.05f, -100.3f});
        w.Seconds(0.5);
        const Vector3 start = Body().Position();
        if (byKey) w.PressKey("w");
        else Hold(w, LeftFinger, LeftStick, {0, 1});
        float worst = 0.f;
        for (int second = 0; second < 60; ++second) {
            w.Seconds(1);
            // Headings run from 0 to 360, so a slight turn to the left reads as 359. The signed
            // angle makes that -1, and its size is then a true deviation. Sampling each second
            // also catches a twist that later undoes itself.
            worst = std::max(worst, std::fabs(Math::SignedAngle(Heading())));
        }
        EXPECT_LT(worst, 1.f) << "degrees off his first heading";
        const Vector3 walked = Body().Position() - start;
        EXPECT_GT(walked.z, 100.f);
        // The same one degree applied to the path: after 100 m ahead he may be at most about 1.75
        // m to the side.
        EXPECT_LT(std::fabs(walked.x), walked.z * std::tan(glm::radians(1.f)));
    }
}

// One frame's push, seen as the velocity it gives a floating body without drag: the push is
// stick x frame time x SpeedMultiplier x the factor, for one physics step.
TEST(PlayerBody, TheForwardPushFollowsStanceAndMachineAsTheTableGives) {
    struct Case {
        const char* Name;
        std::function<void(PlayerMotor&)> Set;
        float Stick;
        float Factor;
        bool Hop;                                          // pushing but stuck: a hop over it
    };
    // Most forward rows push to 0.8 because a full push on a body that is not moving also triggers
    // the hop, as the first row shows. Full backward pushes bring no hop. Crouching and the aim
    // mode both scale the standing factor by 0.75, from 52000 to 39000, while the other states
    // have factors of their own.
    const Case cases[] = {
        {"standing, full stick", {}, 1.f, 26000.f * 2, true},
        {"standing", {}, 0.8f, 26000.f * 2, false},
        {"crouching", [](PlayerMotor& m) { m.CrouchSpeedWalkFactor = 0.75f; }, 0.8f, 26000.f * 2 * 0.75f, false},
        {"aim mode", [](PlayerMotor& m) { m.AimMode = true; m.AimModeOn(); }, 0.8f, 26000.f * 2 * 0.75f, false},
        {"reloading", [](PlayerMotor& m) { m.ReloadingMusket = true; }, 0.8f, 22000.f, false},
        {"moving a gun", [](PlayerMotor& m) { m.MovingCannon = true; }, 0.8f, 17750.f, false},
        {"backwards", {}, -1.f, 22000.f, false},
        {"swimming", [](PlayerMotor& m) { m.Swimming = true; }, 0.8f, 10000.f, false},
        {"swimming back", [](PlayerMotor& m) { m.Swimming = true; }, -1.f, 8000.f, false},
        {"on skis", [](PlayerMotor& m) { m.OnSkiis = true; }, 0.8f, 30000.f, false},
        {"on skis back", [](PlayerMotor& m) { m.OnSkiis = true; }, -1.f, 13000.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterField();
        PlayerMotor& m = Motor();
        Rigidbody& body = *m.PlayerRigidbody;
        // Without gravity, drag or ground contact, the stick's push is the only thing that changes
        // the velocity, so it can be compared with the formula directly.
        body.UseGravity = false;
        body.Drag = 0.f;
        Body().SetPosition({0, 10, 0});
        w.Frames(1);
        // Clears whatever speed he gathered while the field was loading and during the frame
        // above.
        body.SetVelocity({0, 0, 0});
        if (c.Set) c.Set(m);

        Hold(w, LeftFinger, LeftStick, {0, c.Stick});     // pushes once
        // One frame and no more: the stick is still held, and further frames would add further
        // pushes to the velocity.
        w.Frames(1);                                        // the push acts in the next step
        const Vector3 velocity = body.Velocity();
        // Force times step time over mass gives the change of velocity. Standing at 0.8, that is
        // 0.8 / 30 x 52000 x 0.02 = 27.7, times SpeedMultiplier and divided by the mass.
        const float expected = c.Stick * FrameSeconds * m.SpeedMultiplier * c.Factor * StepSeconds / body.Mass;
        EXPECT_NEAR(velocity.z, expected, std::fabs(expected) * 0.01f);
        if (c.Hop) {
            // The hop is a force of 10000 to 12500 acting for one step, without the frame time or
            // the stick in it. The bounds allow one per cent more on either side for rounding.
            EXPECT_GE(velocity.y, 10000.f * StepSeconds / body.Mass * 0.99f);
            EXPECT_LE(velocity.y, 12500.f * StepSeconds / body.Mass * 1.01f);
        } else {
            EXPECT_NEAR(velocity.y, 0.f, 1e-4f);
        }
    }
}

TEST(PlayerBody, TheSticksTurnHimAtTheRatesOfTheirBandsModesAndWeapons) {
    struct Case {
        const char* Name;
        std::function<void(PlayerMotor&, GameManager&)> Set;
        float Left, Right;                                 // sideways deflections
        float DegreesPerSecond;
    };
    // Walking turns at stick x 1.5 (the aim factor until the aim mode is first switched) x 100;
    // aiming turns at stick x the sensitivity (10) x 1.9, or x 1.2 through the scope.
    const auto legacy = [](PlayerMotor&, GameManager& gm) { gm.JoystickMode = 1; };
    // The rows at 0.95, 0.8, 0.6 and 0.4 each fall in a different band of the right stick, with
    // factors 2.75, 1.75, 1.25 and 1. Switching the aim mode off leaves a base rate of 100, not
    // the 150 he starts with. In the legacy row with both sticks pushed, only the right one
    // counts: 0.95 x 150 = 142.5, with nothing added for the left.
    const Case cases[] = {
        {"right stick at 0.95", {}, 0, 0.95f, 0.95f * 150 * 2.75f},
        {"right stick at 0.8", {}, 0, 0.8f, 0.8f * 150 * 1.75f},
        {"right stick at 0.6", {}, 0, 0.6f, 0.6f * 150 * 1.25f},
        {"right stick at 0.4", {}, 0, 0.4f, 0.4f * 150},
        {"left stick strafes, never turns", {}, 0.5f, 0, 0},
        {"legacy: the left stick turns", legacy, 0.5f, 0, 0.5f * 150},
        {"legacy: the right stick turns, without bands", legacy, 0.5f, 0.95f, 0.95f * 150},
        {"aim mode", [](PlayerMotor& m, GameManager&) { m.AimMode = true; m.AimModeOn(); }, 0, 0.95f, 0.95f * 50 * 2.75f},
        {"aim mode switched off", [](PlayerMotor& m, GameManager&) { m.AimModeOn(); m.AimModeOff(); }, 0, 0.4f, 0.4f * 100},
        {"on skis", [](PlayerMotor& m, GameManager&) { m.OnSkiis = true; m.SkiingTurnSpeedFactor = 0.35f; }, 0, 0.95f,
         0.95f * 0.35f * 150 * 1.5f},
        {"aiming the rifle", [](PlayerMotor& m, GameManager&) { m.Aiming = true; PlayerTools::Instance->ActiveTool = 4; },
         0.5f, 0, 0.5f * 10 * 1.9f},
        {"aiming through the scope", [](PlayerMotor& m, GameManager&) { m.Aiming = true; PlayerTools::Instance->ActiveTool = 7; },
         0.5f, 0, 0.5f * 10 * 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterField();
        w.Seconds(0.3);
        if (c.Set) c.Set(Motor(), *GameManager::Instance);
        if (c.Left != 0) Hold(w, LeftFinger, LeftStick, {c.Left, 0});
        if (c.Right != 0) Hold(w, RightFinger, RightStick, {c.Right, 0});
        // Read after the sticks are in place, so the turning done while the fingers were moving is
        // left out.
        const float before = Heading();
        // Nine frames are 0.3 s. The fastest row, at about 392 degrees a second, turns 118 degrees
        // in that time. A turn beyond 180 would wrap in the signed angle and read as one the other
        // way.
        w.Frames(9);
        const float turned = Math::SignedAngle(Heading() - before);
        // Strafing rubs on the ground, which may twist him a little on its own.
        EXPECT_NEAR(turned, c.DegreesPerSecond * 9 * FrameSeconds, 0.05f + std::fabs(turned) * 0.02f);
    }
}

// On a desktop the arrow keys are the right stick pushed just past half way: a usable turn,
// where the stick pushed all the way spins him at over 400 degrees a second.
TEST(PlayerBody, TheArrowKeysTurnHimAtAboutNinetyDegreesASecond) {
    for (const auto& [key, sign] : {std::pair{"right", 1.f}, std::pair{"left", -1.f}}) {
        SCOPED_TRACE(key);
        TestWorld w = EnterField();
        w.Seconds(0.3);
        w.PressKey(key);
        // The key gets a frame to take effect before the heading is noted, so the 30 frames that
        // follow measure a full second of turning.
        w.Frames(1);
        const float before = Heading();
        w.Frames(30);
        const float turned = Math::SignedAngle(Heading() - before);
        // 0.51 lies just inside the band with factor 1.25, which gives 95.6 degrees in the second.
        // The sign checks that left and right are not swapped.
        EXPECT_NEAR(turned, sign * 0.51f * 150 * 1.25f, 1.f) << "degrees in a second";
        w.ReleaseKey(key);
    }
}

TEST(PlayerBody, InLegacyModeTheLeftStickStrafesOnlyOnceTheRightStickTurns) {
    TestWorld w = EnterField([](GameManager& gm, LoadManager&) { gm.JoystickMode = 1; });
    w.Seconds(0.3);
    // This finger stays down for the rest of the test. The second half only adds the right one, so
    // the change from turning to strafing comes from the right stick alone.
    Hold(w, LeftFinger, LeftStick, {0.5f, 0});
    const Vector3 before = Body().Position();
    w.Seconds(1);
    EXPECT_LT(glm::length(Body().Position() - before), 0.05f) << "the left stick only turns him";

    Hold(w, RightFinger, RightStick, {0.3f, 0});
    const Vector3 turning = Body().Position();
    w.Seconds(1);
    EXPECT_GT(glm::length(Body().Position() - turning), 0.5f) << "now it strafes";
}

TEST(PlayerBody, TheRightStickPitchesTheHeadButNotWhileHeMansAGun) {
    for (const bool atGun : {false, true}) {
        SCOPED_TRACE(atGun ? "at a gun" : "on foot");
        TestWorld w = EnterField();
        Motor().UsingCannon = atGun;
        Hold(w, RightFinger, RightStick, {0, 0.5f});
        const float before = Math::SignedAngle(Motor().Head->GetTransform().LocalEulerAngles().x);
        w.Frames(6);
        const float after = Math::SignedAngle(Motor().Head->GetTransform().LocalEulerAngles().x);
        // Pushing the stick up looks up: 100 x 1.5 x 0.5 degrees a second.
        EXPECT_NEAR(after - before, atGun ? 0.f : -75.f * 6 * FrameSeconds, 0.05f);
    }
}

TEST(PlayerBody, AResumedGameRestoresTheSavedPlaceOfHisSide) {
    struct Case {
        const char* Name;
        bool Resuming, Soviet, Saved;
        Vector3 Place;
        float Heading;
    };
    const Case cases[] = {
        {"Soviet side resumed", true, true, true, {10, 2, -30}, 45},
        {"Finnish side resumed", true, false, true, {-7, 3, 12}, 200},
        {"new game: the scene's place", false, true, true, {0, 0.05f, 0}, 0},
        {"resumed without a saved place: the scene's place", true, true, false, {0, 0.05f, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // This runs after the first scene and before the field, so the saved values are there when
        // the player starts. The row without a saved place also relies on each new world beginning
        // without the values written by earlier rows.
        TestWorld w = EnterField([&](GameManager& gm, LoadManager& load) {
            gm.UnionFaction = c.Soviet;
            load.LoadingGame = c.Resuming;
            if (!c.Saved) return;
            // Both sides' places are stored each time, under keys such as UPlayerPosX and
            // CPlayerPosX. Reading the wrong side's keys would therefore put him at the other
            // place and fail the test, not fall back to the scene's place unnoticed.
            for (const auto& [side, place, heading] : {std::tuple{"U", Vector3(10, 2, -30), 45.f},
                                                       std::tuple{"C", Vector3(-7, 3, 12), 200.f}}) {
                Prefs::SetFloat(std::string(side) + "PlayerPosX", place.x);
                Prefs::SetFloat(std::string(side) + "PlayerPosY", place.y);
                Prefs::SetFloat(std::string(side) + "PlayerPosZ", place.z);
                Prefs::SetFloat(std::string(side) + "PlayerRotY", heading);
            }
        });
        ASSERT_NE(PlayerMotor::Instance, nullptr);
        // No frame has run since the field loaded, so this is the place he was given, before
        // gravity can move him.
        const Vector3 p = Body().Position();
        EXPECT_NEAR(glm::length(p - c.Place), 0.f, 1e-3f) << p.x << ", " << p.y << ", " << p.z;
        // The difference is wrapped, because a heading of 200 may be read back as -160.
        EXPECT_NEAR(Math::SignedAngle(Heading() - c.Heading), 0.f, 1e-3f);
    }
}

TEST(PlayerBody, TheRegionFollowsHimOnceASecondWithItsEdges) {
    struct Case {
        Vector3 Place;
        int Region;
    };
    // The edges belong to region 0: z = -5000 and x = 2000 are still inside it, and half a metre
    // further is not. Where both limits are passed, as at (2500, -6000), the one on z decides and
    // the region is 1.
    const Case cases[] = {
        {{0, 1, 0}, 0},    {{0, 1, -5000}, 0},   {{0, 1, -5000.5f}, 1},
        {{2000, 1, 0}, 0}, {{2000.5f, 1, 0}, 2}, {{2500, 1, -6000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Place.x << ", " << c.Place.z);
        TestWorld w = EnterField();
        // A value that no row expects, so a region of 0 has to be written by the update and cannot
        // be left over from the start.
        Motor().Region = -1;
        PlaceStill(w, c.Place);
        w.Seconds(1.1);
        EXPECT_EQ(Motor().Region, c.Region);
    }
}

TEST(PlayerBody, TheTerrainTileUnderHimBecomesTheMainOneButNotThroughTheBinoculars) {
    TestWorld w = EnterField();
    Terrain* west = w.Find("West").GetComponent<Terrain>();
    Terrain* east = w.Find("East").GetComponent<Terrain>();
    ASSERT_NE(TerrainModManager::Instance, nullptr);

    PlayerTools::Instance->ActiveTool = 5;
    PlaceStill(w, {40, 1, 0});
    w.Seconds(1.1);
    // He stands at the same spot as at the end of the test, where the east tile is chosen. Only
    // the tool in his hand differs, so it is the binoculars, tool 5, that hold the old tile.
    EXPECT_EQ(TerrainModManager::Instance->TerrainMain.Get(), west);
    PlaceStill(w, {2100, 1, 0});
    w.Seconds(1.1);
    EXPECT_EQ(Motor().Region, 2) << "the region follows him all the same";

    // With the binoculars put away, the next update a second later may change the main tile again.
    PlayerTools::Instance->ActiveTool = 0;
    PlaceStill(w, {40, 1, 0});
    w.Seconds(1.1);
    EXPECT_EQ(TerrainModManager::Instance->TerrainMain.Get(), east);
}

TEST(PlayerBody, TheSlopeAheadIsSampledUnderHim) {
    struct Case {
        const char* Name;
        Vector3 Place;
        float Heading, Slope;
    };
    // The ramp rises by 15 degrees towards +z.
    const Case cases[] = {
        {"level ground", {0, 1, 0}, 0, 90},
        {"no ground within 1.5 m", {0, 3, 0}, 0, 90},
        {"uphill ahead", {20, 1.4f, 20}, 0, 75},
        {"downhill ahead", {20, 1.4f, 20}, 180, 105},
        {"across the slope", {20, 1.4f, 20}, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterField();
        // Zero is none of the expected values, so even the rows that expect 90 show that the slope
        // was really written.
        Motor().SlopeAngle = 0;
        PlaceStill(w, c.Place, c.Heading);
        w.Frames(5);                                       // six physics steps at least
        EXPECT_NEAR(Motor().SlopeAngle, c.Slope, 0.1f);
    }
}

TEST(PlayerBody, TheMarkRayMarksWhatHeLooksAtAndAShotAtTheSkyKeepsTheOldMark) {
    TestWorld w = EnterField();
    ArtilleryManager* artillery = ArtilleryManager::Instance;
    ASSERT_NE(artillery, nullptr);
    // He stands at height 0.9 with his eyes 1.65 above that, facing +z. The ray runs level at 2.55
    // and meets the wall 9.5 m ahead of him.
    const Vector3 wallFace(-20, 0.9f + 1.65f, 19.5f);      // level with his eyes
    PlaceStill(w, {-20, 0.9f, 10});
    Motor().RaycastMarkTarget();
    EXPECT_TRUE(artillery->PlayerMarkPosActive);
    EXPECT_NEAR(glm::length(artillery->PlayerMarkPos - wallFace), 0.f, 0.01f);

    // Only the flag is cleared and the position is left alone. A second hit would raise the flag
    // again, and a miss that overwrote the position would show in the last check.
    artillery->PlayerMarkPosActive = false;
    PlaceStill(w, {-20, 0.9f, 10}, 180);
    // A negative pitch raises his head by 30 degrees. Together with the half turn away from the
    // wall, this leaves the ray nothing to hit.
    Motor().Head->GetTransform().SetLocalEulerAngles({-30, 0, 0});
    Motor().RaycastMarkTarget();
    EXPECT_FALSE(artillery->PlayerMarkPosActive);
    EXPECT_NEAR(glm::length(artillery->PlayerMarkPos - wallFace), 0.f, 0.01f);
}

TEST(PlayerBody, StandingUpAfterSittingOrLyingRestoresHimFacingTheSameWay) {
    for (const bool lie : {false, true}) {
        SCOPED_TRACE(lie ? "lying" : "sitting");
        TestWorld w = EnterField();
        w.Seconds(0.3);
        Body().SetEulerAngles({0, 30, 0});
        PlayerMotor& m = Motor();
        auto* capsule = m.GetComponent<CapsuleCollider>();
        lie ? m.LieDown() : m.SitDown();
        w.Frames(2);
        EXPECT_FLOAT_EQ(capsule->Height, 1.f);
        // The head drops by 0.8, as much as the capsule shrinks from 1.8 to 1. Standing up has to
        // undo both, or his eyes and his collision shape would no longer match.
        EXPECT_FLOAT_EQ(m.Head->GetTransform().LocalPosition().y, -0.8f);
        EXPECT_TRUE(m.PlayerRigidbody->IsKinematic);
        EXPECT_EQ(m.Seated, !lie);
        EXPECT_EQ(m.LyingDown, lie);
        // Lying tips the whole body back by 90 degrees, while sitting leaves it upright. Euler
        // angles cannot tell heading from roll at that pitch, so the heading is compared only once
        // he is standing again.
        EXPECT_NEAR(Math::SignedAngle(Body().EulerAngles().x), lie ? -90.f : 0.f, 0.01f);

        m.StandUp();
        w.Frames(2);
        EXPECT_FLOAT_EQ(capsule->Height, 1.8f);
        EXPECT_EQ(m.Head->GetTransform().LocalPosition(), Vector3(0.f));
        // If the body stayed kinematic after he stood up, forces would no longer move it and he
        // could not walk.
        EXPECT_FALSE(m.PlayerRigidbody->IsKinematic);
        EXPECT_FALSE(m.Seated);
        EXPECT_FALSE(m.LyingDown);
        EXPECT_NEAR(Math::SignedAngle(Body().EulerAngles().x), 0.f, 0.01f);
        EXPECT_NEAR(Math::SignedAngle(Heading() - 30.f), 0.f, 0.01f);
    }
}

} // namespace
