// A Soviet AI tank against the player's tank on the Finnish side: its sensor's pulses find his
// tank, its turret swings onto it at 60 degrees a second and its gun fires once laid within 2
// degrees. The player's explosive shells burst at a Soviet tank until it is wrecked.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/GameManager.h"
#include "platform/ui.h"
#include "yard.h"

namespace {

// The player on the Finnish side seated in his tank, which faces +z from (0, 0.3, 5).
Object& InThePlayersTank(TestWorld& w) {
    GameManager::Instance->UnionFaction = false;
    Object& his = w.Spawn("PanzerIII", {0, 0.3f, 5});
    his.GetComponent<TankControl>()->Passive = true;
    w.Frames(1);
    PutPlayerAt(w, {-3, 0.05f, 5});
    w.Seconds(2.1);
    EXPECT_TRUE(w.Find("NearTankUI").ActiveSelf());
    ui::Click(w.Find("EnterTankButton"));
    return his;
}

TEST(VehicleDuel, ASovietTankFindsThePlayersTankTurnsItsTurretOntoItAndFires) {
    TestWorld w = Yard();
    Object& his = InThePlayersTank(w);
    ASSERT_TRUE(PlayerMotor::Instance->DrivingTank);

    // The Soviet tank 80 m off, facing across his line, its turret straight ahead.
    Vehicle ai = Bring(w, "T26RUS", {80, 0.3f, 5}, 0.f);
    ai.Motor.SpeedFactorMaster = 0.f;                  // it stands (its body still swings towards him)
    Transform& turret = ai.Motor.Turret->GetTransform();
    for (int i = 0; i < 200 && ai.AI.TargetMain.Get() != &his; ++i) w.Frames(1);
    ASSERT_EQ(ai.AI.TargetMain.Get(), &his) << "found within two pulses";

    float last = Math::SignedAngle(turret.LocalEulerAngles().y);
    float fastest = 0.f;
    bool fired = false;
    for (int i = 0; i < 300 && !fired; ++i) {
        w.Frames(1);
        const float now = Math::SignedAngle(turret.LocalEulerAngles().y);
        fastest = std::max(fastest, std::fabs(Math::SignedAngle(now - last)) * 30.f);
        last = now;
        if (ai.Control.Projectile) {
            fired = true;
            EXPECT_LE(std::fabs(Math::SignedAngle(now - ai.AI.EulerAngleLocalToTarget)), 2.5f);
        }
    }
    EXPECT_TRUE(fired);
    EXPECT_NEAR(fastest, 60.f, 1.f) << "degrees a second";
}

// The player's tank fires explosive shells from its Fire button at a Soviet tank 20 m ahead, its gun
// laid a little down onto the low hull with the right stick: each
// shell bursts into a blast, and the blasts wreck the tank once its hit points are spent.
TEST(VehicleDuel, ThePlayersShellsBurstAtAnEnemyTankAndDestroyItAfterEnoughHits) {
    TestWorld w = Yard();
    Object& his = InThePlayersTank(w);
    ASSERT_TRUE(PlayerMotor::Instance->DrivingTank);
    ASSERT_EQ(his.GetComponent<TankControl>()->ProjectileType, 2) << "an explosive shell";

    Object& enemy = w.Spawn("T26RUS", {0, 0.3f, 20});
    TankControl& target = *enemy.GetComponent<TankControl>();
    target.Passive = true;                              // it stands and does not shoot back
    w.Frames(1);
    w.HoldStick(ui::Center(w.Find("RightStick")), {0.f, -130.f}, 0.2);
    w.Seconds(3.2);
    const float full = target.HP;
    int shots = 0;
    for (; shots < 10 && !target.Destroyed; ++shots) {
        ui::Click(w.Find("FireTankCannonButton"));
        w.Seconds(3.2);                                 // the gun's reload
        if (shots == 0) { EXPECT_LT(target.HP, full) << "the first shell struck"; }
    }
    EXPECT_TRUE(target.Destroyed);
    EXPECT_GT(shots, 1) << "one shell does not wreck a tank";
    EXPECT_FLOAT_EQ(target.HP, 0.f);
}

} // namespace
