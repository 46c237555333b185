// Two of the sandbox battlefield's own vehicles taken by the player from their templates: the
// Soviet medium tank drives under the left stick and its Fire button sends an explosive shell; the
// flak tank's gun, raised with the right stick, sends a shell that bursts high in the air into an
// anti-aircraft burst.
#include <gtest/gtest.h>

#include "artillery/CannonProjectile.h"
#include "platform/ui.h"
#include "vehicles/TankManager.h"
#include "yard.h"

namespace {

// He stands beside the unmanned vehicle facing +z at (0, 0.3, 5) and takes it from its panel.
Object& TakeOver(TestWorld& w, const char* templateName) {
    Object& tank = w.Spawn(templateName, {0, 0.3f, 5});
    tank.GetComponent<TankControl>()->Passive = true;   // unmanned, as the player finds it
    w.Frames(1);
    PutPlayerAt(w, {-3, 0.05f, 5});
    w.Seconds(2.1);
    EXPECT_TRUE(w.Find("NearTankUI").ActiveSelf());
    ui::Click(w.Find("EnterTankButton"));
    EXPECT_EQ(TankManager::Instance->ActiveTank.Get(), &tank);
    return tank;
}

TEST(BattlefieldTanks, TheT34DrivesUnderTheLeftStickAndFiresAnExplosiveShell) {
    TestWorld w = Yard();
    Object& tank = TakeOver(w, "T34");
    ASSERT_TRUE(PlayerMotor::Instance->DrivingTank);
    const Vector3 start = tank.GetTransform().Position();
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 130.f}, 3.0);
    EXPECT_GT(tank.GetTransform().Position().z - start.z, 2.f) << "forward";

    ui::Click(w.Find("FireTankCannonButton"));
    w.Frames(2);
    const Object* shell = tank.GetComponent<TankControl>()->Projectile.Get();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->Name, "TankShell");
    const CannonProjectile& projectile = *shell->GetComponent<CannonProjectile>();
    EXPECT_EQ(projectile.ProjectileType, 2) << "explosive";
    EXPECT_TRUE(projectile.ShotByPlayer);
}

TEST(BattlefieldTanks, TheFlakTanksShellBurstsHighInTheAirIntoAnAntiAircraftBurst) {
    TestWorld w = Yard();
    Object& tank = TakeOver(w, "FlakPanzerIV");
    ASSERT_TRUE(PlayerMotor::Instance->DrivingTank);
    w.HoldStick(ui::Center(w.Find("RightStick")), {0.f, 130.f}, 1.0);   // the gun up to its stop
    w.Seconds(0.5);
    ui::Click(w.Find("FireTankCannonButton"));
    w.Frames(2);
    const Object* shell = tank.GetComponent<TankControl>()->Projectile.Get();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->Name, "FlakShell");
    EXPECT_EQ(w.Count("BlastAA"), 0) << "not at the muzzle";
    const Object* burst = nullptr;
    for (double t = 0.0; t < 2.1 && !burst; t += 0.05) {   // its fuse burns 0.6 to 2 s
        w.Seconds(0.05);
        burst = w.TryFind("BlastAA");
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(burst->GetTransform().Position().y, 20.f);
    EXPECT_GT(burst->GetTransform().Position().z, 100.f) << "ahead, along the gun";
    EXPECT_EQ(w.Count("BlastShell"), 0) << "no ground-shell blast";
}

} // namespace
