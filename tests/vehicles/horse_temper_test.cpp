// A horse's ground and temper: the slope under it scales its pushes, a ridden horse below -2 m is
// held there pushing a tenth, in the saddle it grows restless after a calm spell until the rider
// pushes on, and its temper calls teach him.
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"
#include "vehicles/HorseManager.h"

namespace {

TestWorld Ground() { return TestWorld::Load("tests/scenes/vehicles/horse_ground.json"); }

HorseControl& HorseNamed(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<HorseControl>(); }

HorseControl& Ride(TestWorld& w) {
    HorseManager::Instance->MountHorse();
    w.Frames(1);
    return HorseNamed(w, "Horse");
}

// The probe's angle is the ground's normal against the horse's back; the factor 90 over it.
TEST(HorseGround, TheSlopeUnderItScalesItsPushes) {
    struct Case {
        const char* Horse;
        float Angle, Factor;
    };
    auto w = Ground();
    w.Frames(35);                                      // one probe every 30 physics steps
    for (const Case& c : {Case{"LevelHorse", 90.f, 1.f}, Case{"FallingHorse", 100.f, 0.9f}, Case{"RisingHorse", 80.f, 1.125f}}) {
        SCOPED_TRACE(c.Horse);
        const HorseControl& horse = HorseNamed(w, c.Horse);
        EXPECT_NEAR(horse.SlopeAngle, c.Angle, 0.1f);
        EXPECT_NEAR(horse.SlopeFactor, c.Factor, 0.002f);
    }
}

TEST(HorseGround, RiddenBelowMinusTwoItIsHeldThereAndPushesATenth) {
    auto w = Ground();
    HorseControl& horse = Ride(w);
    Transform& t = horse.GetTransform();
    t.SetPosition({-50.f, -3.f, 3.f});
    w.Frames(1);
    EXPECT_FLOAT_EQ(t.Position().y, -2.f);
    EXPECT_FLOAT_EQ(horse.SpeedMultiplier, 0.1f);
    t.SetPosition({-50.f, 0.f, 3.f});
    w.Frames(1);
    EXPECT_FLOAT_EQ(horse.SpeedMultiplier, 1.f);
}

// Calm for 5 - 2 x HorseAttitude to 10 - 2 x HorseAttitude s in the saddle, then restless until
// the rider pushes on.
TEST(HorseGround, InTheSaddleItGrowsRestlessAfterACalmSpellUntilHePushesOn) {
    auto w = Ground();
    HorseControl& horse = Ride(w);
    const float a = horse.HorseAttitude;
    w.Seconds(5.f - 2.f * a - 0.1f);
    EXPECT_FALSE(horse.MountedPlayerIdle);
    EXPECT_TRUE(horse.MountedPlayerIdleInvoking);
    w.Seconds(5.2);
    EXPECT_TRUE(horse.MountedPlayerIdle);
    w.PressKey("w");
    w.Frames(2);
    EXPECT_FALSE(horse.MountedPlayerIdle);
    w.ReleaseKey("w");
}

// With every draw a gain, each temper call teaches horse control and never riding speed with it.
TEST(HorseGround, RidingSpeedIsNeverLearntInTheCallThatTaughtHorseControl) {
    auto w = Ground();
    HorseControl& horse = Ride(w);
    const float start = horse.HorseStartAttitude;
    w.PressKey("w");
    w.Seconds(20);
    w.ReleaseKey("w");
    const SkillManager& skills = *SkillManager::Instance;
    EXPECT_GE(skills.HorseControl, 4.f);
    EXPECT_FLOAT_EQ(skills.RidingSpeed, 0.f);
    EXPECT_NEAR(horse.HorseAttitude, start - 0.0015f * skills.HorseControl, 1e-5f);
}

// Half the calls teach horse control; of the others half teach riding speed, but only with the
// stick pushed on.
TEST(HorseGround, RidingSpeedIsLearntOnlyWithTheStickPushedOn) {
    for (bool pushed : {false, true}) {
        SCOPED_TRACE(pushed);
        auto w = Ground();
        SkillManager::Instance->SkillGainFraction = 4.f;
        HorseControl& horse = Ride(w);
        if (pushed) w.PressKey("w");
        w.Seconds(60);
        const SkillManager& skills = *SkillManager::Instance;
        EXPECT_GT(skills.HorseControl, 0.f);
        EXPECT_EQ(skills.RidingSpeed > 0.f, pushed);
        EXPECT_NEAR(horse.HorseSpeed, horse.HorseStartSpeed + 0.002f * skills.RidingSpeed, 1e-5f);
    }
}

} // namespace
