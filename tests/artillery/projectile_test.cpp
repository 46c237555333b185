// The cannon projectile: what a direct hit does by what it strikes, the blast or crater its burst
// leaves, the anti-aircraft shell's own fuse, and a spent projectile that lies harmless.
#include <gtest/gtest.h>

#include <string>

#include "artillery/CannonProjectile.h"
#include "frame/QuickTextUI.h"
#include "infantry/HumanStats.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "platform/Text.h"
#include "player/PlayerStats.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "support/TestWorld.h"
#include "vehicles/TankControl.h"

namespace {

constexpr float Ground = 2.f;                  // the field's level

TestWorld Field(uint32_t seed = 1) { return TestWorld::Load("tests/scenes/artillery/projectile_field.json", {.Seed = seed}); }

// The last line the message channel shows.
std::string Said() {
    const QuickTextUI& channel = *QuickTextUI::Instance;
    const bool second = channel.QuickTextLine2DisplayUI && channel.QuickTextLine2DisplayUI->ActiveSelf();
    return (second ? channel.QuickTextLine2Display : channel.QuickTextDisplay)->Value;
}

// A projectile of the given kind flying from start at the velocity given.
CannonProjectile& Fire(TestWorld& w, const char* kind, int type, Vector3 start, Vector3 velocity, bool byPlayer) {
    Object& shot = w.Spawn(kind, start);
    CannonProjectile& p = *shot.GetComponent<CannonProjectile>();
    p.ProjectileType = type;
    p.ShotByPlayer = byPlayer;
    shot.GetComponent<Rigidbody>()->SetVelocity(velocity);
    return p;
}

SoldierMotor& Soldier(TestWorld& w, const char* tag, Vector3 at, int faction = 0) {
    Object& man = w.Spawn(tag, at);
    man.GetComponent<Rigidbody>()->IsKinematic = true;
    if (faction) man.GetComponent<SoldierAI>()->Faction = faction;
    return *man.GetComponent<SoldierMotor>();
}

float Health(SoldierMotor& man) { return man.GetComponent<HumanStats>()->Health; }

TEST(CannonProjectile, AShellStrikingASoldierKillsHimAndItsBlastHurtsThoseNear) {
    auto w = Field();
    w.Seconds(0.5);
    SoldierMotor& struck = Soldier(w, "SoldierN", {0.f, Ground, 0.f});
    SoldierMotor& near = Soldier(w, "SoldierN", {3.f, Ground, 0.5f});
    w.Frames(2);
    CannonProjectile& shell = Fire(w, "FieldGunShell", 2, {0.f, Ground + 1.f, -6.f}, {0.f, 0.f, 120.f}, false);
    w.Seconds(0.3);
    EXPECT_TRUE(struck.Dead) << "killed whatever his health";
    EXPECT_TRUE(shell.Exploded);
    EXPECT_FALSE(near.Dead);
    EXPECT_LT(Health(near), 100.f) << "the blast reaches 3 m";
}

TEST(CannonProjectile, ThePlayersDirectHitReportsAndCountsTheKillBySideAndStartsANeighboursWar) {
    struct Case {
        const char* Tag;
        int Faction;
        const char* Message;
        int Kills, FriendlyKills;
        bool NorthWestWar;
    };
    // The player is on the Finnish side: side 1 is his own, whatever the message calls them.
    const Case cases[] = {
        {"SoldierS", 1, "Enemy Soldier Killed!", 0, 1, false},
        {"SoldierS", 3, "Enemy Soldier Killed!", 0, 1, true},
        {"SoldierN", 2, "Friendly Soldier Killed!", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Tag) + " of faction " + std::to_string(c.Faction));
        auto w = Field();
        w.Seconds(0.5);
        SoldierMotor& struck = Soldier(w, c.Tag, {0.f, Ground, 0.f}, c.Faction);
        w.Frames(2);
        Fire(w, "FieldGunShell", 1, {0.f, Ground + 1.f, -6.f}, {0.f, 0.f, 120.f}, true);
        w.Seconds(0.3);
        ASSERT_TRUE(struck.Dead);
        EXPECT_EQ(Said(), c.Message);
        EXPECT_EQ(PlayerStats::Instance->Kills, c.Kills);
        EXPECT_EQ(PlayerStats::Instance->FriendlyKills, c.FriendlyKills);
        EXPECT_EQ(MinistryOfForeignAffairsManager::Instance->NW_NationWar, c.NorthWestWar);
    }
}

// Once burst, the projectile only waits for its removal: a man who walks into it is not hurt.
TEST(CannonProjectile, ASpentProjectileHurtsNothingItTouches) {
    auto w = Field();
    w.Seconds(0.5);
    CannonProjectile& shell = Fire(w, "FieldGunShell", 1, {20.f, Ground + 1.f, 0.f}, {0.f, 0.f, 0.f}, true);
    w.Frames(2);
    shell.ExplodeShell();
    w.Frames(2);
    SoldierMotor& man = Soldier(w, "SoldierS", {20.f, Ground, 0.f});
    man.GetComponent<Rigidbody>()->IsKinematic = false;
    w.Seconds(1);
    EXPECT_FALSE(man.Dead);
    EXPECT_EQ(PlayerStats::Instance->FriendlyKills, 0);
}

// A shell fired straight up bursts where it comes down; its blast, flash and smoke go at their
// times whether it came down early or late in the 12 s before the shell itself is removed.
TEST(CannonProjectile, WhatABurstMadeGoesAtItsTimeEvenAfterTheShellIsRemoved) {
    struct Case {
        const char* Name;
        float UpSpeed;                         // m/s: up and down in about twice this over g
        float BurstAfter, BurstBefore;         // seconds from firing
    };
    const Case cases[] = {{"early", 15.f, 2.5f, 3.5f}, {"late", 56.f, 11.f, 12.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto w = Field();
        w.Seconds(0.5);
        Object& shot = w.Spawn("FieldGunShell", {20.f, Ground + 1.f, 20.f}, {-90.f, 0.f, 0.f});
        CannonProjectile& shell = *shot.GetComponent<CannonProjectile>();
        shell.ProjectileType = 2;
        shot.GetComponent<Rigidbody>()->SetVelocity({0.f, c.UpSpeed, 0.f});
        const ObjectRef shellObject(&shot);
        double flown = 0.0;
        while (shellObject && !shell.Exploded && flown < 13.0) {
            w.Seconds(0.1);
            flown += 0.1;
        }
        ASSERT_TRUE(shellObject) << "removed before it came down";
        ASSERT_TRUE(shell.Exploded);
        EXPECT_GT(flown, c.BurstAfter);
        EXPECT_LT(flown, c.BurstBefore + 0.1);
        EXPECT_EQ(w.Count("BlastShell"), 1);
        w.Seconds(7);                          // the smoke, the longest, lasts 6 s
        if (flown + 7.0 < 12.5) w.Seconds(12.5 - (flown + 7.0));
        EXPECT_FALSE(shellObject) << "gone 12 s after firing";
        for (const char* made : {"BlastShell", "GrenadeFlash", "GrenadeSmoke"}) EXPECT_EQ(w.Count(made), 0) << made;
    }
}

TEST(CannonProjectile, AnAntiAircraftShellThatHitsNothingBurstsBetweenSixTenthsAndTwoSeconds) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        auto w = Field(seed);
        w.Seconds(0.5);
        Object& shot = w.Spawn("FieldGunShell", {0.f, 150.f, 0.f});
        CannonProjectile& shell = *shot.GetComponent<CannonProjectile>();
        shell.AntiAirShell40mm = true;
        shell.ProjectileType = 2;
        w.Seconds(0.55);
        EXPECT_FALSE(shell.Exploded);
        w.Seconds(1.5);
        EXPECT_TRUE(shell.Exploded);
    }
}

// On the ground a shot bursts only if it is made to; a burst shot digs a crater and makes no blast.
TEST(CannonProjectile, OnTheGroundASolidShotMadeToBurstDigsACraterWithoutABlast) {
    for (const bool burstsOnImpact : {true, false}) {
        SCOPED_TRACE(burstsOnImpact ? "bursts on impact" : "does not");
        auto w = TestWorld::Load("tests/scenes/artillery/crater_tile.json");
        Terrain& ground = *w.Find("Ground").GetComponent<Terrain>();
        TerrainData& data = ground.Data();
        data.SetHeights(HeightBlock(data.HeightmapResolution(), data.HeightmapResolution(), 0.5f));   // room to dig
        w.Seconds(3.1);   // craters go no deeper than the ground taken 3 s in
        const float before = ground.SampleHeight({32.f, 0.f, 32.f});
        const Vector3 impact{32.f, before, 32.f};
        CannonProjectile& shot = Fire(w, "FieldGunShell", 1, impact + Vector3(0.f, 1.f, 0.f), {0.f, -40.f, 0.f}, true);
        shot.ProjectilesExplodeOnImpact = burstsOnImpact;
        w.Seconds(0.3);
        EXPECT_EQ(shot.Exploded, burstsOnImpact);
        EXPECT_FALSE(shot.ExplosionDmgCol) << "solid shot makes no blast";
        if (burstsOnImpact) EXPECT_LT(ground.SampleHeight(impact), before - 0.05f);
        else EXPECT_FLOAT_EQ(ground.SampleHeight(impact), before);
    }
}

// The anti-tank rifle's bullet may kill one of a vehicle's crew; the message comes only then, and
// never for a vehicle down to its last two.
TEST(CannonProjectile, VehicleCrewKilledIsSaidOnlyWhenACrewManDies) {
    int crewKills = 0;
    for (const int crew : {2, 4}) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("crew " + std::to_string(crew) + ", seed " + std::to_string(seed));
            auto w = Field(seed);
            w.Seconds(0.5);
            Object& tank = w.Spawn("PanzerIII", {0.f, Ground + 0.3f, 0.f});
            TankControl& vehicle = *tank.GetComponent<TankControl>();
            vehicle.Crew = crew;
            w.Seconds(0.5);
            CannonProjectile& bullet = Fire(w, "FieldGunShell", 1, {0.f, Ground + 1.f, -8.f}, {0.f, 0.f, 150.f}, true);
            bullet.L39LahtiAP = true;
            w.Seconds(0.3);
            ASSERT_TRUE(bullet.Exploded);
            const bool killed = vehicle.Crew < crew;
            EXPECT_EQ(Said() == "Vehicle Crew Killed!", killed);
            EXPECT_EQ(PlayerStats::Instance->Kills, killed ? 1 : 0);
            EXPECT_GE(vehicle.Crew, 2);
            if (!killed) { EXPECT_EQ(Said(), "Unit Hit"); }
            crewKills += killed ? 1 : 0;
        }
    }
    EXPECT_GT(crewKills, 0) << "some bullet kills a crew man";
}

} // namespace
