// The player at a field gun, driven as he drives it: he walks up, takes the gun over from its
// panel, lays it with the left stick, holds the fire button for the fuse, sees the shell burst
// among the enemy and the fire button come back, tows the gun and places it, and leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonControl.h"
#include "artillery/CannonProjectile.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/MortarControl.h"
#include "artillery/RocketControl.h"
#include "frame/RotatorGeneric.h"
#include "infantry/SoldierMotor.h"
#include "platform/Button.h"
#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "support/TestWorld.h"

namespace {

TestWorld Field(uint32_t seed = 1) { return TestWorld::Load("tests/scenes/artillery/gun_field.json", {.Seed = seed}); }

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

Vector2 Stick(TestWorld& w) { return ui::Center(w.Find("LeftStick")); }

// A push of the stick held for a while; the finger is off before the next goes down.
void Hold(TestWorld& w, Vector2 push, double seconds) {
    w.HoldStick(Stick(w), push, seconds);
    w.Frames(1);
}

// He walks ahead until the gun's panel comes up, at most ten seconds.
void WalkUpToTheGun(TestWorld& w) {
    for (int i = 0; i < 40 && !Shown(w, "CannonUI"); ++i) Hold(w, {0.f, 200.f}, 0.25);
}

CannonControl& Gun(TestWorld& w, const char* name = "FieldGun") { return *w.Find(name).GetComponent<CannonControl>(); }

float Elevation(CannonControl& gun) { return gun.BarrelObject->GetTransform().EulerAngles().x; }

// An enemy column standing still along the line of fire, a man every 2 m.
std::vector<SoldierMotor*> EnemyColumn(TestWorld& w, float from, float to) {
    std::vector<SoldierMotor*> men;
    for (float z = from; z <= to; z += 2.f) {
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

TEST(GunPlayer, HeTakesTheGunLaysItFiresWithAFuseAndLeavesIt) {
    auto w = Field();
    w.Seconds(1);
    WalkUpToTheGun(w);
    ASSERT_TRUE(Shown(w, "CannonUI")) << "walking up shows the gun's panel";
    ASSERT_TRUE(Shown(w, "CannonNearUI"));
    CannonControl& gun = Gun(w);
    PlayerMotor& motor = *PlayerMotor::Instance;

    ui::Click(w.Find("OperateCannonButton"));
    EXPECT_TRUE(gun.PlayerOperating);
    EXPECT_TRUE(motor.UsingCannon);
    EXPECT_TRUE(motor.PlayerRigidbody->IsKinematic);
    EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), &gun.GetObject());
    EXPECT_EQ(PlayerMotor::Player->GetTransform().LocalPosition(), Vector3(0.f, 0.f, -1.8f));
    EXPECT_EQ(TextOf(w, "CannonName"), "LeFH-18 105mm Howitzer");
    EXPECT_TRUE(Shown(w, "CannonOperateUI"));
    EXPECT_FALSE(Shown(w, "CannonNearUI"));
    EXPECT_FALSE(Shown(w, "ChangeCannonShellTypeButton"));

    // The stick ahead raises the barrel 20 degrees a second, to its stop 15 degrees up; back, it
    // lowers it to its stop 15 degrees down.
    Hold(w, {0.f, 200.f}, 0.2);
    EXPECT_NEAR(Elevation(gun), 356.f, 0.3f);
    Hold(w, {0.f, 200.f}, 2.0);
    EXPECT_NEAR(Elevation(gun), 345.f, 0.5f) << "held at the upper stop";
    Hold(w, {0.f, -200.f}, 2.0);
    EXPECT_NEAR(Elevation(gun), 15.f, 0.5f) << "held at the lower stop, 15 degrees down";
    Hold(w, {0.f, 200.f}, 0.95);                       // back up to 4 degrees up
    EXPECT_NEAR(Elevation(gun), 356.f, 0.5f);

    const std::vector<SoldierMotor*> enemy = EnemyColumn(w, 480.f, 530.f);
    const int killsBefore = PlayerStats::Instance->Kills;
    Object& fire = w.Find("FireCannonButton");
    ui::Press(fire);
    w.Seconds(7.6);
    EXPECT_EQ(TextOf(w, "ProjectileFuseTime"), "Fuse Timer: 8.0");
    const float restingHeight = gun.GetTransform().Position().y;
    ui::Release(fire);
    EXPECT_NEAR(ArtilleryManager::Instance->CannonFuseTimeSet, 8.f, 1e-4f);
    EXPECT_FALSE(fire.ActiveSelf()) << "the fire button goes until the gun is reloaded";
    CannonProjectile* shell = gun.Projectile ? gun.Projectile->GetComponent<CannonProjectile>() : nullptr;
    ASSERT_TRUE(shell);
    EXPECT_TRUE(shell->ShotByPlayer);
    EXPECT_NEAR(shell->FuseTime, 8.f, 1e-4f);
    float kicked = restingHeight;
    for (int frame = 0; frame < 6; ++frame, w.Frames(1)) kicked = std::max(kicked, gun.GetTransform().Position().y);
    EXPECT_GT(kicked, restingHeight + 0.001f) << "the shot kicks the gun";

    w.Seconds(4);
    EXPECT_GE(DeadAmong(enemy), 1) << "the shell bursts among the column";
    EXPECT_EQ(PlayerStats::Instance->Kills, killsBefore + DeadAmong(enemy)) << "each death is his kill";
    w.Seconds(3.8);                                    // 8 s after the shot
    EXPECT_FALSE(fire.ActiveSelf());
    w.Seconds(2.2);
    EXPECT_TRUE(fire.ActiveSelf()) << "back 8 to 10 s after the shot";

    ui::Click(w.Find("CannonExitButton"));
    EXPECT_FALSE(gun.PlayerOperating);
    EXPECT_FALSE(motor.UsingCannon);
    EXPECT_FALSE(motor.PlayerRigidbody->IsKinematic);
    EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(PlayerMotor::Player->GetComponent<CapsuleCollider>()->Enabled());
    EXPECT_TRUE(Shown(w, "CannonNearUI"));
    EXPECT_FALSE(Shown(w, "CannonOperateUI"));
}

TEST(GunPlayer, HeTowsTheGunTwoMetresAheadAndPlacesIt) {
    auto w = Field();
    w.Seconds(1);
    WalkUpToTheGun(w);
    CannonControl& gun = Gun(w);
    ui::Click(w.Find("MoveCannonButton"));
    EXPECT_TRUE(gun.PlayerMoving);
    EXPECT_TRUE(PlayerMotor::Instance->MovingCannon);
    EXPECT_TRUE(Shown(w, "PlaceCannonButton"));
    EXPECT_FALSE(Shown(w, "MoveCannonButton"));

    Hold(w, {200.f, 0.f}, 1.0);                        // he turns right
    Hold(w, {0.f, 200.f}, 2.0);                        // and walks on
    const Transform& player = PlayerMotor::Player->GetTransform();
    const Vector3 ahead = player.Position() + 2.f * player.Forward();
    EXPECT_NEAR(gun.GetTransform().Position().x, ahead.x, 0.3f);
    EXPECT_NEAR(gun.GetTransform().Position().z, ahead.z, 0.3f);
    EXPECT_NEAR(gun.GetTransform().EulerAngles().y, PlayerMotor::RotationY, 1.f);
    EXPECT_TRUE(gun.FromRotatorGeneric->RotationOn);

    ui::Click(w.Find("PlaceCannonButton"));
    EXPECT_FALSE(gun.PlayerMoving);
    EXPECT_FALSE(gun.FromRotatorGeneric->RotationOn);
    EXPECT_TRUE(Shown(w, "MoveCannonButton"));
    w.Seconds(1);                                      // it rolls to a stop
    const Vector3 placed = gun.GetTransform().Position();
    Hold(w, {0.f, -200.f}, 1.0);                       // he steps back; the gun stays
    EXPECT_NEAR(glm::distance(gun.GetTransform().Position(), placed), 0.f, 0.2f);
}

// The 76 mm anti-aircraft gun chooses its ammunition from the panel, round and round.
TEST(GunPlayer, TheAmmunitionButtonCyclesTheFourKindsAndShowsTheFuseOnlyForThoseThatBurst) {
    auto w = Field();
    w.Seconds(1);
    Gun(w).GetObject().SetActive(false);
    w.Spawn("AAGunM1931", {0.f, 0.f, 10.f}).Name = "AAGun";
    w.Frames(2);
    WalkUpToTheGun(w);
    ui::Click(w.Find("OperateCannonButton"));
    EXPECT_EQ(TextOf(w, "CannonName"), "M1931 76mm AA");
    ASSERT_TRUE(Shown(w, "ChangeCannonShellTypeButton"));
    EXPECT_FALSE(Shown(w, "ArtillerySightTex")) << "an anti-aircraft gun's sight has no picture";
    EXPECT_TRUE(Gun(w, "AAGun").ArtillerySightCamera->ActiveSelf());
    const struct {
        int Type;
        const char* Name;
        bool Fuse;
    } cycle[] = {{3, "Case Shot (Frag.)", true}, {4, "Canister (Buckshot)", false}, {1, "Shot (Solid)", false},
                 {2, "Shell (Expl.)", true}, {3, "Case Shot (Frag.)", true}};
    for (const auto& c : cycle) {
        ui::Click(w.Find("ChangeCannonShellTypeButton"));
        EXPECT_EQ(Gun(w, "AAGun").ProjectileType, c.Type);
        EXPECT_EQ(TextOf(w, "ProjectileType"), c.Name);
        EXPECT_EQ(Shown(w, "ProjectileFuseTime"), c.Fuse) << c.Name;
    }
}

// At a field gun, the buttons of the other kinds' panels (were they reached) take him nowhere.
TEST(GunPlayer, AnotherKindsTakeOverDoesNothingAtAFieldGun) {
    for (const char* button : {"OperateMortarButton", "OperateRocketButton", "UseGatlingGunButton"}) {
        SCOPED_TRACE(button);
        auto w = Field();
        w.Seconds(1);
        WalkUpToTheGun(w);
        ASSERT_EQ(ArtilleryManager::Instance->CannonType, 0);
        EXPECT_FALSE(w.Find(button).ActiveInHierarchy()) << "only the active gun's panel shows";
        w.Find(button).GetComponent<Button>()->OnClick.Call();
        EXPECT_FALSE(PlayerMotor::Instance->UsingCannon);
        EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), nullptr);
        EXPECT_FALSE(Gun(w).PlayerOperating);
    }
}

// Knocked out at a piece he leaves it by its own kind's leave step, as if he had tapped Leave.
// The battery's rocket flies on without a blast of its own yet; whatever it strikes or misses, it
// is gone 15 s after launch, and the button brings the next.
TEST(GunPlayer, HeFiresTheRocketBatteryAndEachRocketIsGone15SecondsAfterLaunch) {
    auto w = Field();
    w.Seconds(1);
    Gun(w).GetObject().SetActive(false);
    RocketControl& battery = *w.Spawn("RocketBattery", {0.f, 0.f, 9.f}).GetComponent<RocketControl>();
    w.Frames(2);
    for (int i = 0; i < 40 && !Shown(w, "RocketUI"); ++i) Hold(w, {0.f, 200.f}, 0.25);
    ui::Click(w.Find("OperateRocketButton"));
    ASSERT_TRUE(battery.PlayerOperating);
    std::vector<ObjectRef> rockets;
    for (int shot = 0; shot < 2; ++shot) {
        ASSERT_TRUE(Shown(w, "FireRocketButton")) << "shot " << shot;
        ui::Click(w.Find("FireRocketButton"));
        ASSERT_TRUE(battery.Projectile) << "shot " << shot;
        rockets.push_back(battery.Projectile);
        w.Seconds(5);
    }
    w.Seconds(4.5);                            // 14.5 s after the first launch
    EXPECT_TRUE(rockets[0]);
    w.Seconds(1);
    EXPECT_FALSE(rockets[0]);
    EXPECT_TRUE(rockets[1]);
    w.Seconds(5);
    EXPECT_FALSE(rockets[1]);
}

TEST(GunPlayer, AKnockOutLeavesThePieceHeMansByItsKindsLeaveStep) {
    struct Case {
        const char* Piece;                     // empty: the field's own gun
        const char* Panel;
        const char* Operate;
    };
    const Case cases[] = {{"", "CannonUI", "OperateCannonButton"},
                          {"Mortar82mm", "MortarUI", "OperateMortarButton"},
                          {"RocketBattery", "RocketUI", "OperateRocketButton"},
                          {"MaximMG", "GatlingGunUI", "UseGatlingGunButton"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Operate);
        auto w = Field();
        w.Seconds(1);
        Object* piece = &Gun(w).GetObject();
        if (*c.Piece) {
            piece->SetActive(false);
            piece = &w.Spawn(c.Piece, {0.f, 0.f, 9.f});
            w.Frames(2);
        }
        for (int i = 0; i < 40 && !Shown(w, c.Panel); ++i) Hold(w, {0.f, 200.f}, 0.25);
        ui::Click(w.Find(c.Operate));
        ASSERT_TRUE(PlayerMotor::Instance->UsingCannon);
        PlayerStats::Instance->Health = 0;
        PlayerStats::Instance->HealthUpdate();
        EXPECT_FALSE(PlayerMotor::Instance->UsingCannon);
        EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), nullptr);
        const auto operated = [&] {
            if (auto* g = piece->GetComponent<CannonControl>()) return g->PlayerOperating;
            if (auto* m = piece->GetComponent<MortarControl>()) return m->PlayerOperating;
            if (auto* r = piece->GetComponent<RocketControl>()) return r->PlayerOperating;
            return piece->GetComponent<GatlingGunControl>()->PlayerOperating;
        };
        EXPECT_FALSE(operated()) << "its crew may work it again";
    }
}

} // namespace
