// Riding the player's horse as a player rides it: an engineer walks up to the horse the start-up
// brings him, mounts it from its panel and rides it with the left stick or the keys; the horse
// gallops ahead, backs off slower, turns at 100 degrees a second leaning into the turn, and a
// horse killed under him puts him down first.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"
#include "vehicles/HorseManager.h"
#include "vehicles/horse_mounted.h"

namespace {

Vector2 LeftStick(TestWorld& w) { return ui::Center(w.Find("LeftStick")); }

// How far the horse went along the heading it had, and the player with it.
struct Ride {
    float Along;
    float PlayerAlong;
    float Speed;
};

Ride RideFor(const std::function<void()>& ride) {
    Object& horse = *HorseManager::Instance->Horse;
    const Vector3 from = horse.GetTransform().Position();
    const Vector3 forward = horse.GetTransform().Forward();
    const Vector3 playerFrom = PlayerMotor::Player->GetTransform().Position();
    ride();
    const float speed = Horse().Speed;
    return {glm::dot(horse.GetTransform().Position() - from, forward),
            glm::dot(PlayerMotor::Player->GetTransform().Position() - playerFrom, forward), speed};
}

TEST(HorseRide, TheStickOrTheKeysDriveTheHorseAheadAndBack) {
    struct Case {
        const char* Name;
        bool Stick;
        float Push;                                    // +1 ahead, -1 back
        float AtLeast, AtMost;                         // metres along its heading after 3 s
    };
    for (const Case& c : {Case{"stick ahead", true, 1.f, 8.f, 20.f}, Case{"W", false, 1.f, 8.f, 20.f},
                          Case{"stick back", true, -1.f, -15.f, -4.f}, Case{"S", false, -1.f, -15.f, -4.f}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = Mounted();
        ASSERT_TRUE(Horse().PlayerIsRiding);
        const Ride r = RideFor([&] {
            if (c.Stick) {
                w.HoldStick(LeftStick(w), {0.f, 200.f * c.Push}, 3.0);
            } else {
                const char* key = c.Push > 0.f ? "w" : "s";
                w.PressKey(key);
                w.Seconds(3.0);
                w.ReleaseKey(key);
            }
        });
        EXPECT_GE(r.Along, c.AtLeast);
        EXPECT_LE(r.Along, c.AtMost);
        EXPECT_NEAR(r.PlayerAlong, r.Along, 0.5f) << "he rides with it";
        EXPECT_GT(r.Speed, 3.f);
    }
}

TEST(HorseRide, FullStickAheadGallopsAndBackIsSlower) {
    TestWorld ahead = Mounted();
    const Ride fast = RideFor([&] { ahead.HoldStick(LeftStick(ahead), {0.f, 200.f}, 6.0); });
    TestWorld back = Mounted();
    const Ride slow = RideFor([&] { back.HoldStick(LeftStick(back), {0.f, -200.f}, 6.0); });
    EXPECT_GT(fast.Speed, 7.f) << "a gallop";
    EXPECT_LT(fast.Speed, 12.f);
    EXPECT_LT(-slow.Along, fast.Along) << "backing off pushes with three quarters of the force";
}

TEST(HorseRide, ASidewaysPushTurnsItAtAHundredDegreesASecondLeaningSixDegrees) {
    struct Case {
        const char* Key;
        float Sign;
    };
    for (const Case& c : {Case{"d", 1.f}, Case{"a", -1.f}}) {
        SCOPED_TRACE(c.Key);
        TestWorld w = Mounted();
        Transform& horse = HorseManager::Instance->Horse->GetTransform();
        const float yaw = horse.EulerAngles().y;
        w.PressKey(c.Key);
        w.Seconds(1.0);
        EXPECT_NEAR(Math::SignedAngle(horse.EulerAngles().y - yaw), 100.f * c.Sign, 8.f);
        EXPECT_NEAR(Math::SignedAngle(horse.EulerAngles().z), -6.f * c.Sign, 0.1f) << "it leans into the turn";
        w.ReleaseKey(c.Key);
        w.Frames(2);
        EXPECT_NEAR(Math::SignedAngle(horse.EulerAngles().z), 0.f, 0.1f) << "and straightens at once";
    }
}

TEST(HorseRide, AHorseKilledUnderHimPutsHimDownAndLiesAsACorpse) {
    TestWorld w = Mounted();
    HorseControl& horse = Horse();
    horse.Health = 0.f;
    horse.HorseDeath();
    EXPECT_FALSE(PlayerMotor::Instance->Mounted);
    EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(w.Find("HorseMountedUI").ActiveSelf());
    EXPECT_FALSE(w.Find("HorseUI").ActiveSelf());
    EXPECT_FALSE(HorseManager::Instance->Activehorse);
    EXPECT_EQ(horse.GetObject().Tag, "Corpse");
    EXPECT_TRUE(horse.Dead);
    w.Seconds(3);
    EXPECT_NEAR(horse.GetTransform().EulerAngles().z, 80.f, 0.5f) << "it tips onto its side";
    EXPECT_NE(w.TryFind("HorseT1"), nullptr) << "the corpse lies two minutes at least";
}

} // namespace
