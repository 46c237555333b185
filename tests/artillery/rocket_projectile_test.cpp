// The rocket in flight: its fuse, what a direct hit does by what it strikes, the smoke rocket's
// plain blast, the flare's marks, and a spent rocket that lies harmless. On
// tests/scenes/artillery/projectile_field.json, rocket_seabed.json and crater_tile.json.
#include <gtest/gtest.h>

#include <string>

#include "air/AirplaneManager.h"
#include "artillery/ArtilleryManager.h"
#include "artillery/CannonShellDmgCol.h"
#include "artillery/RocketProjectile.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "platform/Text.h"
#include "vehicles/TankControl.h"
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

namespace {

// A rocket of the kind flying at the velocity given with the battery's fuse, fired by the player
// or not.
RocketProjectile& Fly(TestWorld& w, const char* kind, Vector3 at, Vector3 velocity, bool byPlayer) {
    Object& rocket = w.Spawn(kind, at, {0.f, 0.f, 0.f});
    RocketProjectile& r = *rocket.GetComponent<RocketProjectile>();
    r.ShotByPlayer = byPlayer;
    if (r.ProjectileType != 3) r.FuseTime = 12.f;
    rocket.GetComponent<Rigidbody>()->SetVelocity(velocity);
    return r;
}

std::string Said() {
    const QuickTextUI& channel = *QuickTextUI::Instance;
    const bool second = channel.QuickTextLine2DisplayUI && channel.QuickTextLine2DisplayUI->ActiveSelf();
    return (second ? channel.QuickTextLine2Display : channel.QuickTextDisplay)->Value;
}

// His rocket that kills a Finnish soldier says so as an enemy's death whichever side he is on, and
// counts it by his side.
TEST(RocketProjectile, HisRocketKillingAFinnishSoldierIsCountedBySide) {
    for (const bool soviet : {false, true}) {
        SCOPED_TRACE(soviet ? "Soviet player" : "Finnish player");
        auto w = Field();
        GameManager::Instance->UnionFaction = soviet;
        w.Seconds(0.5);
        SoldierMotor& man = Soldier(w, "SoldierS", {0.f, Ground, 0.f});
        w.Frames(2);
        Fly(w, "BatteryRocketFIN", {0.f, Ground + 1.f, -5.f}, {0.f, 0.f, 60.f}, true);
        w.Seconds(0.3);
        ASSERT_TRUE(man.Dead);
        EXPECT_EQ(Said(), "Enemy Soldier Killed!");
        EXPECT_EQ(PlayerStats::Instance->Kills, soviet ? 1 : 0);
        EXPECT_EQ(PlayerStats::Instance->FriendlyKills, soviet ? 0 : 1);
    }
}

// A vehicle struck loses 40 to 60, an anti-tank rocket's 80 to 120, before the blast's own share;
// his rocket always adds 60 to what he has done to it.
TEST(RocketProjectile, AVehicleStruckLosesByTheRocketsKindAndCountsSixtyToHim) {
    struct Case {
        const char* Kind;
        float Low, High;
    };
    for (const Case c : {Case{"BatteryRocketFIN", 40.f, 60.f}, Case{"PanzerschreckRocket", 80.f, 120.f}}) {
        SCOPED_TRACE(c.Kind);
        auto w = Field();
        w.Seconds(0.5);
        Object& tank = w.Spawn("PanzerIII", {0.f, Ground + 0.3f, 0.f});
        TankControl& vehicle = *tank.GetComponent<TankControl>();
        vehicle.HP = 500.f;
        w.Seconds(1);
        const float hp = vehicle.HP;
        RocketProjectile& r = Fly(w, c.Kind, {0.f, Ground + 1.2f, -8.f}, {0.f, 0.f, 60.f}, true);
        for (int i = 0; i < 30 && !r.Exploded; ++i) w.Frames(1);
        ASSERT_TRUE(r.Exploded);
        EXPECT_FLOAT_EQ(vehicle.DmgByplayer, 60.f);
        EXPECT_EQ(Said(), "Unit Hit");
        w.Seconds(1);
        EXPECT_GE(hp - vehicle.HP, c.Low);
        EXPECT_LE(hp - vehicle.HP, c.High + 20.f) << "the blast takes 20 at most";
    }
}

// A flare marks where it lands for the artillery (30 to 45 s) and the air support (60 s); under
// water it never lands for the mark.
TEST(RocketProjectile, AFlareMarksWhereItLandsButNotUnderWater) {
    for (const bool wet : {false, true}) {
        SCOPED_TRACE(wet ? "under water" : "on land");
        auto w = wet ? TestWorld::Load("tests/scenes/artillery/rocket_seabed.json") : Field();
        w.Seconds(0.5);
        RocketProjectile& flare = Fly(w, "SignalFlare", {0.f, (wet ? 0.f : Ground) + 3.f, 0.f}, {0.f, -10.f, 0.f}, true);
        w.Seconds(2);
        EXPECT_EQ(flare.UnderWater, wet);
        EXPECT_EQ(ArtilleryManager::Instance->PlayerMarkPosActive, !wet);
        EXPECT_EQ(AirplaneManager::Instance->PlayerMarkPosActive, !wet);
        if (wet) continue;
        EXPECT_LT(glm::distance(ArtilleryManager::Instance->PlayerMarkPos, flare.GetTransform().Position()), 0.5f);
        w.Seconds(27.5);                               // 29.5 s after the landing
        EXPECT_TRUE(ArtilleryManager::Instance->PlayerMarkPosActive);
        w.Seconds(16);
        EXPECT_FALSE(ArtilleryManager::Instance->PlayerMarkPosActive);
        EXPECT_TRUE(AirplaneManager::Instance->PlayerMarkPosActive);
        w.Seconds(15.5);
        EXPECT_FALSE(AirplaneManager::Instance->PlayerMarkPosActive);
    }
}

// The smoke rocket digs no crater and its smoke stays 16 s.
TEST(RocketProjectile, TheSmokeRocketDigsNoCraterAndItsSmokeStaysSixteenSeconds) {
    auto w = TestWorld::Load("tests/scenes/artillery/crater_tile.json");
    Terrain& ground = *w.Find("Ground").GetComponent<Terrain>();
    TerrainData& data = ground.Data();
    data.SetHeights(HeightBlock(data.HeightmapResolution(), data.HeightmapResolution(), 0.5f));
    w.Seconds(3.1);
    const float before = ground.SampleHeight({32.f, 0.f, 32.f});
    RocketProjectile& r = Fly(w, "Wurfgranate41Nebel", {32.f, before + 2.f, 32.f}, {0.f, -30.f, 0.f}, false);
    w.Seconds(0.5);
    ASSERT_TRUE(r.Exploded);
    EXPECT_FLOAT_EQ(ground.SampleHeight({32.f, 0.f, 32.f}), before);
    const ObjectRef smoke = r.ExplosionSmokeLingerParticles;
    ASSERT_TRUE(smoke);
    w.Seconds(15);
    EXPECT_TRUE(smoke);
    w.Seconds(1.5);
    EXPECT_FALSE(smoke);
}

} // namespace
