// The rocket in flight: its fuse, what a direct hit does by what it strikes, the smoke rocket's
// plain blast, and a spent rocket that lies harmless. On tests/scenes/artillery/projectile_field.json.
#include <gtest/gtest.h>

#include "artillery/CannonShellDmgCol.h"
#include "artillery/RocketProjectile.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "support/TestWorld.h"

namespace {

constexpr float Ground = 2.f;

TestWorld Field() { return TestWorld::Load("tests/scenes/artillery/projectile_field.json"); }

// A rocket as the battery launches it: kind, fuse and flags set, then pushed along its nose.
RocketProjectile& Launch(TestWorld& w, const char* kind, Vector3 at, Vector3 euler, float fuse, bool byPlayer) {
    Object& rocket = w.Spawn(kind, at, euler);
    RocketProjectile& r = *rocket.GetComponent<RocketProjectile>();
    r.FuseTime = fuse;
    r.ShotByPlayer = byPlayer;
    rocket.GetComponent<Rigidbody>()->AddForce(rocket.GetTransform().Forward() * 2000.f);
    return r;
}

SoldierMotor& Soldier(TestWorld& w, const char* tag, Vector3 at) {
    Object& man = w.Spawn(tag, at);
    man.GetComponent<Rigidbody>()->IsKinematic = true;
    return *man.GetComponent<SoldierMotor>();
}

TEST(RocketProjectile, ABatteryRocketThatStrikesNothingBurstsWhenItsFuseRunsOut) {
    for (const char* kind : {"BatteryRocketFIN", "BatteryRocketRUS"}) {
        SCOPED_TRACE(kind);
        auto w = Field();
        RocketProjectile& r = Launch(w, kind, {0.f, 600.f, 0.f}, {-10.f, 0.f, 0.f}, 12.f, false);
        w.Seconds(11.9);
        EXPECT_FALSE(r.Exploded);
        w.Seconds(0.2);
        EXPECT_TRUE(r.Exploded);
        EXPECT_EQ(r.ProjectileType, 0) << "spent";
        EXPECT_TRUE(r.ExplosionDmgCol) << "with a shell blast";
    }
}

// A soldier struck dies whatever his health; the player struck loses 100 and the rocket flies on.
TEST(RocketProjectile, ASoldierStruckDiesAndThePlayerStruckLosesAHundredAsItFliesOn) {
    auto w = Field();
    w.Seconds(0.5);
    SoldierMotor& man = Soldier(w, "SoldierN", {0.f, Ground, 6.f});
    w.Frames(2);
    RocketProjectile& atHim = Launch(w, "BatteryRocketFIN", {0.f, Ground + 1.f, 4.f}, {0.f, 0.f, 0.f}, 12.f, false);
    w.Seconds(1.0);
    EXPECT_TRUE(man.Dead);
    EXPECT_TRUE(atHim.Exploded);

    Object& player = *PlayerMotor::Player;
    const Vector3 him = player.GetTransform().Position();
    const float health = PlayerStats::Instance->Health;
    RocketProjectile& atPlayer = Launch(w, "BatteryRocketFIN", him + Vector3(0.f, 1.2f, -2.f), {0.f, 0.f, 0.f}, 12.f, false);
    for (int i = 0; i < 60 && PlayerStats::Instance->Health == health; ++i) w.Frames(1);
    EXPECT_FLOAT_EQ(PlayerStats::Instance->Health, health - 100.f);
    EXPECT_FALSE(atPlayer.Exploded) << "it flies on";
}

// Spent, a rocket hurts nobody who touches it.
TEST(RocketProjectile, ASpentRocketHurtsNothingThatTouchesIt) {
    auto w = Field();
    w.Seconds(0.5);
    RocketProjectile& r = Launch(w, "BatteryRocketFIN", {0.f, Ground + 1.f, 0.f}, {0.f, 0.f, 0.f}, 0.05f, false);
    w.Seconds(0.3);
    ASSERT_TRUE(r.Exploded);
    w.Seconds(1.5);                                    // its blast is gone
    Object& man = w.Spawn("SoldierN", r.GetTransform().Position() + Vector3(0.f, 1.5f, 0.f));
    w.Seconds(2);
    EXPECT_FALSE(man.GetComponent<SoldierMotor>()->Dead);
}

// The smoke rocket's blast carries neither the heavy flag nor the player's credit.
TEST(RocketProjectile, TheSmokeRocketsBlastIsPlain) {
    auto w = Field();
    w.Seconds(0.5);
    RocketProjectile& r = Launch(w, "Wurfgranate41Nebel", {0.f, 100.f, 0.f}, {0.f, 0.f, 0.f}, 0.1f, true);
    r.Gun42PounderType = true;
    w.Seconds(0.3);
    ASSERT_TRUE(r.Exploded);
    ASSERT_TRUE(r.ExplosionDmgCol);
    const CannonShellDmgCol& blast = *r.ExplosionDmgCol->GetComponent<CannonShellDmgCol>();
    EXPECT_FALSE(blast.ShotByPlayer);
    EXPECT_FALSE(blast.Gun42PounderType);
}

} // namespace
