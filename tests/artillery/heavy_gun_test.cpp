// The heavy gun, driven as the player and its crew drive it: he walks up, takes the gun from its
// panel, lays it with the left stick between its stops, holds the fire button for the fuse and sees
// the shell burst among the enemy, then waits 10 to 12 s for the reload; a crew that walks up to
// an unmanned gun lays it on the enemy it senses and fires on its own. On
// tests/scenes/artillery/heavy_gun_field.json.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonControl.h"
#include "artillery/CannonProjectile.h"
#include "artillery/Gun42PounderAI.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/RotatorGeneric.h"
#include "infantry/SoldierMotor.h"
#include "naval/IroncladControl.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/Time.h"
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

// He fires and walks off at once: the reload still runs its 10 to 12 s and readies the gun.
TEST(HeavyGun, TheReloadEndsEvenAfterHeLeftTheGun) {
    auto w = Field();
    TakeTheGun(w);
    Gun42PounderControl& gun = Gun(w);
    Object& fire = w.Find("FireCannonButton");
    ui::Press(fire);
    ui::Release(fire);
    ASSERT_TRUE(gun.Projectile);
    ui::Click(w.Find("CannonExitButton"));
    ASSERT_FALSE(gun.PlayerOperating);
    w.Seconds(9.9);
    EXPECT_FALSE(gun.PlayerReloaded);
    w.Seconds(2.2);
    EXPECT_TRUE(gun.PlayerReloaded);
    EXPECT_TRUE(fire.ActiveSelf());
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

// At the Dahlgren gun he cycles the ammunition from the panel and fires each kind: the shot, shell
// and case shot leave with their mass, push and added drag, marked his; the canister's four balls
// fly out ahead and are nobody's.
TEST(HeavyGun, EachAmmunitionLeavesWithItsOwnMassPushAndDrag) {
    auto w = TestWorld::Load("tests/scenes/artillery/dahlgren_field.json");
    TakeTheGun(w);
    Gun42PounderControl& gun = Gun(w);
    ASSERT_TRUE(gun.PlayerOperating);
    ASSERT_TRUE(Shown(w, "ChangeCannonShellTypeButton")) << "the Dahlgren gun offers its ammunition";
    const float baseDrag = w.Spawn("HeavyGunShell", {50.f, 5.f, 0.f}).GetComponent<Rigidbody>()->Drag;
    const float baseMass = w.Spawn("HeavyGunShell", {55.f, 5.f, 0.f}).GetComponent<Rigidbody>()->Mass;
    struct Case {
        int Type;
        float Mass, PushMin, PushMax, Drag;
    };
    Object& fire = w.Find("FireCannonButton");
    for (const Case& c : {Case{1, baseMass, 54000.f, 55000.f, 0.f}, Case{2, 5.f, 43000.f, 44000.f, 0.08f},
                          Case{3, 6.f, 54000.f, 55000.f, 0.175f}}) {
        SCOPED_TRACE(c.Type);
        ASSERT_EQ(gun.ProjectileType, c.Type);
        ui::Press(fire);
        ui::Release(fire);
        ASSERT_TRUE(gun.Projectile);
        Object& shot = *gun.Projectile;
        Rigidbody& body = *shot.GetComponent<Rigidbody>();
        EXPECT_FLOAT_EQ(body.Mass, c.Mass);
        EXPECT_NEAR(body.Drag, baseDrag + c.Drag, 1e-5f);
        for (int i = 0; i < 5 && glm::length(body.Velocity()) == 0.f; ++i) w.Frames(1);
        const float push = glm::length(body.Velocity()) * body.Mass / Time::FixedDeltaTime();
        EXPECT_GE(push, c.PushMin * 0.96f);
        EXPECT_LE(push, c.PushMax * 1.01f);
        EXPECT_TRUE(shot.GetComponent<CannonProjectile>()->ShotByPlayer);
        EXPECT_EQ(shot.GetComponent<CannonProjectile>()->ProjectileType, c.Type);
        w.Seconds(12.1);                                // the reload
        ASSERT_TRUE(fire.ActiveSelf());
        ui::Click(w.Find("ChangeCannonShellTypeButton"));
    }
    ASSERT_EQ(gun.ProjectileType, 4);
    const Transform& barrel = gun.BarrelObject->GetTransform();
    const Vector3 muzzle = barrel.Position(), ahead = barrel.Forward();
    ui::Press(fire);
    ui::Release(fire);
    const ObjectRef balls[] = {gun.ProjectileCanister1, gun.ProjectileCanister2, gun.ProjectileCanister3, gun.ProjectileCanister4};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(balls[i]) << "ball " << i + 1;
        EXPECT_GT(glm::dot(balls[i]->GetTransform().Position() - muzzle, ahead), 3.f) << "ball " << i + 1 << " flies ahead";
        EXPECT_FALSE(balls[i]->GetComponent<CannonProjectile>()->ShotByPlayer);
    }
}

// Pushed, the gun rides 2 m ahead of him, facing his way, its wheels turning with his pace.
TEST(HeavyGun, PushedItRidesTwoMetresAheadOfHimOnTurningWheels) {
    auto w = Field();
    w.Seconds(1);
    for (int i = 0; i < 40 && !Shown(w, "MoveCannonButton"); ++i) Hold(w, {0.f, 200.f}, 0.25);
    ui::Click(w.Find("MoveCannonButton"));
    Gun42PounderControl& gun = Gun(w);
    ASSERT_TRUE(gun.PlayerMoving);
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    w.FingerDown(1, stick);
    w.Frames(1);
    w.FingerMove(1, stick + Vector2(0.f, 200.f));
    w.Seconds(1.5);
    const Transform& him = PlayerMotor::Player->GetTransform();
    EXPECT_NEAR(glm::distance(gun.GetTransform().Position(), him.Position() + 2.f * him.Forward()), 0.f, 0.3f);
    EXPECT_NEAR(Math::SignedAngle(gun.GetTransform().EulerAngles().y - PlayerMotor::RotationY), 0.f, 0.5f);
    const RotatorGeneric& wheels = *gun.FromRotatorGeneric;
    EXPECT_TRUE(wheels.RotationOn);
    EXPECT_GT(wheels.Speed, 0.f);
    EXPECT_FLOAT_EQ(wheels.Speed, PlayerMotor::Instance->Speed);
    w.FingerUp(1, stick + Vector2(0.f, 200.f));
}

// A crew whose gun has passed to a side of neither nation fires on the artillery mark at every
// cycle without sensing, the barrel laid by the mark's distance: about 5.4 degrees up at 600 m and
// 1.35 down at 100 m, within the scatter.
TEST(HeavyGun, AGunOfNeitherSideFiresOnTheMarkEveryCycleLaidByItsDistance) {
    struct Case {
        float Distance, Low, High;                      // the barrel's laying, degrees (positive lowers)
    };
    for (const Case& c : {Case{600.f, -400.f * 0.015f, -400.f * 0.012f}, Case{100.f, 100.f * 0.012f, 100.f * 0.015f}}) {
        SCOPED_TRACE(c.Distance);
        auto w = Field();
        Gun42PounderControl& gun = Gun(w);
        w.Spawn("ArtillerySoldierFIN", {-3.f, 0.f, 3.f});
        for (int i = 0; i < 60 && !gun.CrewArtillerist; ++i) w.Seconds(0.5);
        ASSERT_TRUE(gun.CrewArtillerist);
        gun.Faction = 3;
        Object& enemy = w.Spawn("SoldierN", {0.f, 0.f, 200.f});
        enemy.GetComponent<Rigidbody>()->IsKinematic = true;
        ArtilleryManager& marks = *ArtilleryManager::Instance;
        const Vector3 from = gun.GetTransform().Position();
        marks.PlayerMarkPos = from + Vector3(0.f, 0.f, c.Distance);
        marks.PlayerMarkPosActive = true;
        const Gun42PounderAI& crew = *gun.GetComponent<Gun42PounderAI>();
        ObjectRef last;
        int shots = 0;
        for (double t = 0.0; t < 61.0; t += 0.5) {
            w.Seconds(0.5);
            if (!gun.Projectile || gun.Projectile == last) continue;
            last = gun.Projectile;
            ++shots;
            EXPECT_EQ(crew.TargetMain.Get(), crew.TargetMarkPos.Get());
            ASSERT_EQ(crew.Targets.size(), 1u) << "nothing sensed beside the marker";
            EXPECT_GE(crew.BarrelElevation, c.Low - 0.05f);
            EXPECT_LE(crew.BarrelElevation, c.High + 0.05f);
            EXPECT_NEAR(Math::SignedAngle(gun.BarrelObject->GetTransform().LocalEulerAngles().x - crew.BarrelElevation), 0.f, 2.51f);
        }
        EXPECT_EQ(shots, 3) << "one shot a cycle of 18 to 20 s";
    }
}

// What an analysis keeps and fires on: a person beyond the reach leaves the list yet is fired on in
// that pass; a crewed enemy gun and a ship stay listed and are fired on at any distance; a corpse is
// never fired on, though a ship seen earlier is still remembered.
TEST(HeavyGun, ItsAnalysisDropsFarPeopleKeepsGunsAndShipsAndNeverFiresOnACorpse) {
    auto w = Field();
    Gun42PounderControl& gun = Gun(w);
    w.Spawn("ArtillerySoldierFIN", {-3.f, 0.f, 3.f});
    for (int i = 0; i < 60 && !gun.CrewArtillerist; ++i) w.Seconds(0.5);
    ASSERT_TRUE(gun.CrewArtillerist);
    Gun42PounderAI& crew = *gun.GetComponent<Gun42PounderAI>();
    Object& far = w.Spawn("SoldierN", {0.f, 0.f, 640.f});
    Object& enemyGun = w.Spawn("FieldGunLeFH18", {30.f, 0.f, 640.f});
    enemyGun.GetComponent<CannonControl>()->Faction = 2;
    Object& ship = w.Spawn("IroncladFIN", {-200.f, 0.f, 600.f});
    ship.GetComponent<IroncladControl>()->Faction = 2;
    Object& corpse = w.Spawn("SoldierN", {10.f, 0.f, 100.f});
    corpse.GetComponent<SoldierMotor>()->Dead = true;
    for (Object* o : {&far, &corpse}) o->GetComponent<Rigidbody>()->IsKinematic = true;
    w.Frames(2);

    struct Case {
        std::vector<Object*> Listed;
        Object* Fired;                                  // the target fired on, or none
        std::vector<Object*> Kept;
    };
    const Case cases[] = {{{&far}, &far, {}}, {{&enemyGun}, &enemyGun, {&enemyGun}}, {{&ship}, &ship, {&ship}}, {{&corpse}, nullptr, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Listed.front()->Name);
        crew.CancelInvoke();
        crew.TargetMain = nullptr;                      // each case a first analysis
        crew.Targets.clear();
        for (Object* o : c.Listed) crew.Targets.emplace_back(o);
        crew.TargetAnalysis();
        EXPECT_EQ(crew.IsInvoking("FireCannon"), c.Fired != nullptr);
        if (c.Fired) {
            EXPECT_EQ(crew.TargetMain.Get(), c.Fired);
        }
        std::vector<Object*> kept;
        for (const ObjectRef& o : crew.Targets) kept.push_back(o.Get());
        EXPECT_EQ(kept, c.Kept);
    }
    ASSERT_EQ(crew.TargetIroncladControl.Get(), ship.GetComponent<IroncladControl>()) << "the ship is remembered";
    int corpseDrawn = 0;
    for (int i = 0; i < 30; ++i) {
        crew.CancelInvoke();
        crew.Targets = {ObjectRef(&corpse), ObjectRef(&ship)};
        crew.TargetAnalysis();
        if (crew.TargetMain.Get() == &corpse || !crew.TargetMain) {
            ++corpseDrawn;
            EXPECT_FALSE(crew.IsInvoking("FireCannon")) << "pass " << i;
        }
    }
    EXPECT_GT(corpseDrawn, 0);
}

} // namespace
