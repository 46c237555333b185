// A Soviet AI tank against the player's tank on the Finnish side: its sensor's pulses find his
// tank, its turret swings onto it at 60 degrees a second and its gun fires once laid within 2
// degrees.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/GameManager.h"
#include "platform/ui.h"
#include "yard.h"

namespace {

TEST(VehicleDuel, ASovietTankFindsThePlayersTankTurnsItsTurretOntoItAndFires) {
    TestWorld w = Yard();
    GameManager::Instance->UnionFaction = false;
    Object& his = w.Spawn("PanzerIII", {0, 0.3f, 5});
    his.GetComponent<TankControl>()->Passive = true;
    w.Frames(1);
    PutPlayerAt(w, {-3, 0.05f, 5});
    w.Seconds(2.1);
    ASSERT_TRUE(w.Find("NearTankUI").ActiveSelf());
    ui::Click(w.Find("EnterTankButton"));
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

} // namespace
