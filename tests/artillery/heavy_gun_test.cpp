// The heavy gun, driven as the player and its crew drive it: he walks up, takes the gun from its
// panel, lays it with the left stick between its stops, holds the fire button for the fuse and sees
// the shell burst among the enemy, then waits 10 to 12 s for the reload; a crew that walks up to
// an unmanned gun lays it on the enemy it senses and fires on its own. On
// tests/scenes/artillery/heavy_gun_field.json.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonProjectile.h"
#include "artillery/Gun42PounderAI.h"
#include "artillery/Gun42PounderControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "support/TestWorld.h"

namespace {

TestWorld Field(uint32_t seed = 1) { return TestWorld::Load("tests/scenes/artillery/heavy_gun_field.json", {.Seed = seed}); }

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

Gun42PounderControl& Gun(TestWorld& w) { return *w.Find("HeavyGun").GetComponent<Gun42PounderControl>(); }

float Elevation(const Gun42PounderControl& gun) { return gun.BarrelObject->GetTransform().EulerAngles().x; }

void Hold(TestWorld& w, Vector2 push, double seconds) {
    w.HoldStick(ui::Center(w.Find("LeftStick")), push, seconds);
    w.Frames(1);
}

// He walks ahead until the gun's panel comes up, then takes the gun.
void TakeTheGun(TestWorld& w) {
    w.Seconds(1);
    for (int i = 0; i < 40 && !Shown(w, "CannonUI"); ++i) Hold(w, {0.f, 200.f}, 0.25);
    ASSERT_TRUE(Shown(w, "CannonNearUI")) << "walking up shows the gun's panel";
    ui::Click(w.Find("OperateCannonButton"));
}

std::vector<SoldierMotor*> EnemyColumn(TestWorld& w, float from, float to, float step) {
    std::vector<SoldierMotor*> men;
    for (float z = from; z <= to; z += step) {
        Object& man = w.Spawn("SoldierN", {0.f, 0.f, z});
        man.GetComponent<Rigidbody>()->IsKinematic = true;
        men.push_back(man.GetComponent<SoldierMotor>());
    }
    return men;
}

int DeadAmong(const std::vector<SoldierMotor*>& men) {
    int dead = 0;
    for (const SoldierMotor* m : men) dead += m->Dead ? 1 : 0;
    return dead;
}

TEST(HeavyGun, HeFiresAShellWithTheFuseHeHeldAndWaitsTenToTwelveSecondsForTheReload) {
    auto w = Field();
    TakeTheGun(w);
    Gun42PounderControl& gun = Gun(w);
    ASSERT_TRUE(gun.PlayerOperating);
    EXPECT_EQ(w.Find("CannonName").GetComponent<Text>()->Value, "B4 203mm Howitzer");
    EXPECT_EQ(PlayerMotor::Player->GetTransform().LocalPosition(), Vector3(-0.6f, 0.8f, -1.7f));

    Hold(w, {0.f, -200.f}, 0.8);                       // the barrel down from 20 to about 4 degrees up
    EXPECT_NEAR(Elevation(gun), 356.f, 0.6f);

    const std::vector<SoldierMotor*> enemy = EnemyColumn(w, 300.f, 480.f, 3.f);
    const int killsBefore = PlayerStats::Instance->Kills;
    Object& fire = w.Find("FireCannonButton");
    ui::Press(fire);
    w.Seconds(1.0);
    ui::Release(fire);
    EXPECT_FALSE(fire.ActiveSelf()) << "the fire button goes until the gun is reloaded";
    ASSERT_TRUE(gun.Projectile) << "the heavy gun fires";
    const CannonProjectile& shell = *gun.Projectile->GetComponent<CannonProjectile>();
    EXPECT_TRUE(shell.ShotByPlayer);
    EXPECT_TRUE(shell.Gun42PounderType) << "a heavy gun's shell bursts with the heavy blast";
    EXPECT_NEAR(shell.FuseTime, 1.4f, 0.11f);
    EXPECT_FLOAT_EQ(gun.Projectile->GetComponent<Rigidbody>()->Mass, 5.f);
    EXPECT_TRUE(Shown(w, "ChargeExplosionParticles")) << "the muzzle flashes";
    w.Frames(2);
    EXPECT_GT(gun.Projectile->GetComponent<Rigidbody>()->Speed(), 120.f);

    w.Seconds(5);
    EXPECT_FALSE(Shown(w, "ChargeExplosionParticles"));
    EXPECT_GE(DeadAmong(enemy), 1) << "the shell bursts among the column";
    EXPECT_EQ(PlayerStats::Instance->Kills, killsBefore + DeadAmong(enemy)) << "each death is his kill";
    w.Seconds(4.8);                                    // 9.9 s after the shot
    EXPECT_FALSE(fire.ActiveSelf());
    EXPECT_FALSE(gun.PlayerReloaded);
    w.Seconds(2.2);
    EXPECT_TRUE(fire.ActiveSelf()) << "back 10 to 12 s after the shot";
    EXPECT_TRUE(gun.PlayerReloaded);
}

TEST(HeavyGun, TheStickLaysTheBarrelBetweenTwentyFiveDownAndFifteenUpAndTurnsTheGunSlowly) {
    auto w = Field();
    TakeTheGun(w);
    Gun42PounderControl& gun = Gun(w);
    struct Case {
        Vector2 Push;
        double Seconds;
        float Elevation;                               // degrees, world x of the barrel
    };
    for (const Case& c : {Case{{0.f, -200.f}, 3.0, 25.f}, Case{{0.f, 200.f}, 1.0, 5.f}, Case{{0.f, 200.f}, 3.0, 345.f},
                          Case{{0.f, -200.f}, 0.5, 355.f}}) {
        Hold(w, c.Push, c.Seconds);
        EXPECT_NEAR(Math::SignedAngle(Elevation(gun) - c.Elevation), 0.f, 0.8f) << c.Push.y << " for " << c.Seconds << " s";
    }
    const float heading = gun.GetTransform().EulerAngles().y;
    Hold(w, {200.f, 0.f}, 2.0);
    EXPECT_NEAR(Math::SignedAngle(gun.GetTransform().EulerAngles().y - heading), 20.f, 1.f) << "10 degrees a second";
    EXPECT_NEAR(Math::SignedAngle(gun.GetTransform().EulerAngles().z), 0.f, 0.01f);
}

TEST(HeavyGun, ItsReachGrowsWithItsHeight) {
    struct Case {
        float Height, Reach, Radius, Centre;
    };
    for (const Case& c : {Case{0.f, 600.f, 310.f, 290.f}, Case{50.f, 800.f, 410.f, 390.f}}) {
        SCOPED_TRACE(c.Height);
        auto w = Field();
        Object& gun = w.Spawn("HeavyHowitzer203mm", {100.f, c.Height, 0.f});
        w.Frames(1);
        const Gun42PounderAI& crew = *gun.GetComponent<Gun42PounderAI>();
        EXPECT_FLOAT_EQ(crew.FireRangeEffectiveMax, c.Reach);
        EXPECT_FLOAT_EQ(crew.DetectCol->Radius, c.Radius);
        EXPECT_FLOAT_EQ(crew.DetectCol->Center.z, c.Centre);
    }
}

// Two of his side's artillerymen walk to the unmanned gun and take its posts; an enemy party in
// front of it is sensed at the next pulse, the gun swings onto it and fires a shell of its own.
TEST(HeavyGun, ACrewThatMansItLaysItOnTheEnemyAndFiresOnItsOwn) {
    auto w = Field();
    Gun42PounderControl& gun = Gun(w);
    w.Spawn("ArtillerySoldierFIN", {-3.f, 0.f, 3.f});
    w.Spawn("ArtillerySoldierFIN", {3.f, 0.f, 3.f});
    for (int i = 0; i < 60 && !(gun.CrewArtillerist && gun.CrewGunner); ++i) w.Seconds(0.5);
    ASSERT_TRUE(gun.CrewArtillerist && gun.CrewGunner) << "the artillerymen take both posts";

    std::vector<SoldierMotor*> enemy;
    for (float x : {36.f, 40.f, 44.f}) {
        Object& man = w.Spawn("SoldierN", {x, 0.f, 260.f});
        man.GetComponent<Rigidbody>()->IsKinematic = true;
        enemy.push_back(man.GetComponent<SoldierMotor>());
    }
    for (int i = 0; i < 120 && !gun.Projectile; ++i) w.Seconds(0.5);
    ASSERT_TRUE(gun.Projectile) << "the crew fires within two timer rounds";
    const CannonProjectile& shell = *gun.Projectile->GetComponent<CannonProjectile>();
    EXPECT_FALSE(shell.ShotByPlayer);
    EXPECT_NEAR(shell.FuseTime, 16.f, 1e-4f);
    const Gun42PounderAI& crew = *gun.GetComponent<Gun42PounderAI>();
    ASSERT_TRUE(crew.TargetMain);
    EXPECT_EQ(crew.TargetMain->Tag, "SoldierN");
    EXPECT_EQ(gun.Opmode, 1);
    const float bearing = glm::degrees(std::atan2(40.f, 250.f));
    EXPECT_NEAR(Math::SignedAngle(gun.GetTransform().EulerAngles().y - bearing), 0.f, 2.f) << "it swung onto them";
}

// While he mans it the crew leave it alone.
TEST(HeavyGun, ACrewNeverFiresAGunThePlayerMans) {
    auto w = Field();
    TakeTheGun(w);
    Gun42PounderControl& gun = Gun(w);
    w.Spawn("ArtillerySoldierFIN", {-3.f, 0.f, 3.f});
    w.Spawn("ArtillerySoldierFIN", {3.f, 0.f, 3.f});
    for (float x : {-4.f, 0.f, 4.f}) w.Spawn("SoldierN", {x, 0.f, 260.f}).GetComponent<Rigidbody>()->IsKinematic = true;
    w.Seconds(45);
    EXPECT_FALSE(gun.Projectile);
}

} // namespace
