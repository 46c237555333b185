// The player and the unmanned tank beside his start place in GameMain, by taps and sticks: the near
// panel, the seat, driving and its fuel, turning on the spot (a car does not), the gun and its
// reload lock, the hit-point text and the way out.
#include <gtest/gtest.h>

#include <cmath>

#include "../frame/game_main.h"
#include "artillery/CannonProjectile.h"
#include "frame/CameraManager.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankMotor.h"

namespace {

// Each call starts GameMain afresh in 1969 on the Union side unless told otherwise, and hands the
// world back after one second of play, so callers measure from a settled start.
TestWorld Battle(bool soviet = true) {
    TestWorld w = EnterGameMain([&](GameManager& gm) {
        gm.StartYear = 1969;
        gm.UnionFaction = soviet;
    });
    w.Seconds(1);                                      // the start-up's slow, weightless moment
    return w;
}

// Dropping the height makes distances count along the ground only, so a tank whose origin sits
// higher or lower than the player's seems no farther away.
Vector3 Flat(Vector3 v) { return {v.x, 0.f, v.z}; }

// Finds both objects anew on every call, so the result follows the player and the tank as they
// move; the tank must still be in the world.
float DistanceToTank(TestWorld& w) {
    return glm::length(Flat(w.Find("PassiveT26").GetTransform().Position() - PlayerMotor::Player->GetTransform().Position()));
}

// He walks up to the tank by the left stick in short pushes, each followed by a check of the tank.
void WalkUpToTheTank(TestWorld& w) {
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    // At most 40 rounds of 0.2 s push and 0.3 s rest, 20 s in all, so a blocked walk ends rather
    // than hangs. Stopping under 4.5 m leaves half a metre to spare inside the panel's 5 m limit.
    // Running out of rounds is not reported here; callers find out from the panel.
    for (int i = 0; i < 40 && DistanceToTank(w) >= 4.5f; ++i) {
        const Vector3 to = Flat(w.Find("PassiveT26").GetTransform().Position() - PlayerMotor::Player->GetTransform().Position());
        const Vector3 right = PlayerMotor::Player->GetTransform().Right(), ahead = PlayerMotor::Player->GetTransform().Forward();
        // The stick steers relative to the way he faces, so the direction to the tank is split
        // into his right and forward parts: a tank straight to his right gives (100, 0), one dead
        // ahead (0, 100). The loop's 4.5 m condition also keeps the vector from being zero, which
        // could not be normalized.
        const Vector2 push = glm::normalize(Vector2(glm::dot(to, right), glm::dot(to, ahead))) * 100.f;
        w.HoldStick(stick, push, 0.2);
        w.Seconds(0.3);
    }
    // Longer than the 2 s between the near checks, so at least one runs after he has stopped.
    w.Seconds(2.1);
}

// Returns void because the ASSERT macros need it. A failed one leaves only this helper, and the
// calling test carries on.
void EnterTheTank(TestWorld& w) {
    WalkUpToTheTank(w);
    ASSERT_TRUE(w.Find("NearTankUI").ActiveSelf()) << "at " << DistanceToTank(w) << " m";
    ui::Click(w.Find("EnterTankButton"));
    ASSERT_TRUE(PlayerMotor::Instance->DrivingTank);
}

TEST(Driving, TheNearPanelShowsInsideFiveMetresOfTheTankAndHidesAtFive) {
    TestWorld w = Battle();
    EXPECT_FALSE(w.Find("NearTankUI").ActiveSelf());
    WalkUpToTheTank(w);
    EXPECT_TRUE(w.Find("NearTankUI").ActiveSelf());
    EXPECT_EQ(TankManager::Instance->ActiveTank.Get(), &w.Find("PassiveT26"));

    // The 2 s check at exact distances, the player stood there.
    const Vector3 tank = w.Find("PassiveT26").GetTransform().Position();
    Transform& body = PlayerMotor::Player->GetTransform();
    // Exactly 5 m already counts as outside, and the third case proves that the panel comes back
    // after it was hidden.
    for (const auto& [metres, shown] : {std::pair{4.9f, true}, std::pair{5.f, false}, std::pair{4.9f, true}}) {
        SCOPED_TRACE(metres);
        // Offset along x alone and set at the tank's own height, so the distance is exactly the
        // case's metres with or without height counted.
        body.SetPosition({tank.x - metres, tank.y, tank.z});
        PlayerMotor::Instance->PlayerRigidbody->SetVelocity(Vector3(0.f));
        // The two waits add up to 2.1 s, enough for one 2 s check whatever its phase; placing him
        // again in between undoes any drift.
        w.Seconds(2.05);
        body.SetPosition({tank.x - metres, tank.y, tank.z});
        w.Seconds(0.05);
        EXPECT_EQ(w.Find("NearTankUI").ActiveSelf(), shown);
    }
}

TEST(Driving, EnterSeatsHimOnTheBarrelWithTheRearCameraAndTheWideCommandSensor) {
    TestWorld w = Battle();
    // Read before he takes the seat, as the base for both the tripled radius inside and the
    // restored one after he leaves.
    const float sensor = PlayerMotor::Instance->CommandDetectCol->Radius;
    EnterTheTank(w);
    PlayerMotor& player = *PlayerMotor::Instance;
    Transform& body = player.GetTransform();
    ASSERT_NE(body.Parent(), nullptr);
    EXPECT_EQ(body.Parent()->Name, "GunBarrel");
    EXPECT_NEAR(glm::distance(body.LocalPosition(), Vector3(0.f, 0.8f, 0.f)), 0.f, 1e-4f);
    EXPECT_TRUE(player.PlayerRigidbody->IsKinematic);
    EXPECT_FALSE(player.PlayerRigidbody->UseGravity);
    EXPECT_FALSE(player.GetObject().GetComponent<CapsuleCollider>()->Enabled());
    EXPECT_TRUE(player.Mounted);
    Object& tank = w.Find("PassiveT26");
    EXPECT_TRUE(tank.GetComponent<TankMotor>()->PlayerDriving);
    EXPECT_FALSE(tank.GetComponent<TankControl>()->Passive);
    Object& rear = *tank.GetComponent<TankControl>()->RearCamera;
    EXPECT_TRUE(rear.ActiveSelf());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), rear.GetComponent<Camera>());
    EXPECT_FLOAT_EQ(player.CommandDetectCol->Radius, sensor * 3.f);
    EXPECT_FALSE(w.Find("NearTankUI").ActiveSelf());
    EXPECT_TRUE(w.Find("OperateTankUI").ActiveSelf());
    EXPECT_TRUE(w.Find("FireTankCannonButton").ActiveSelf());
    EXPECT_TRUE(w.Find("FireMachineGunButton").ActiveSelf());
    EXPECT_FALSE(w.Find("FireBM13RocketButton").ActiveSelf());
    EXPECT_EQ(w.Find("VehicleNameText").GetComponent<Text>()->Value, "T-26");

    ui::Click(w.Find("ExitTankButton"));
    const Transform& t = tank.GetTransform();
    EXPECT_EQ(body.Parent(), nullptr);
    // He is put down three metres to the tank's right, measured in its own axes, so the spot holds
    // whichever way the hull points.
    EXPECT_NEAR(glm::distance(body.Position(), t.Position() + t.Right() * 3.f), 0.f, 0.3f);
    EXPECT_FALSE(player.DrivingTank);
    EXPECT_FALSE(player.Mounted);
    EXPECT_FALSE(player.PlayerRigidbody->IsKinematic);
    EXPECT_FALSE(rear.ActiveSelf());
    EXPECT_EQ(CameraManager::Instance->CameraActive, CameraManager::Instance->CameraMain);
    EXPECT_FLOAT_EQ(player.CommandDetectCol->Radius, sensor);
    EXPECT_FALSE(w.Find("OperateTankUI").ActiveSelf());
    EXPECT_FALSE(tank.GetComponent<TankControl>()->Passive) << "a tank once driven stays an ordinary one";
}

TEST(Driving, TheLeftStickDrivesAndBurnsFuelAndFullLeftTurnsTheStandingTankAtFortyDegreesASecond) {
    TestWorld w = Battle();
    EnterTheTank(w);
    Object& tank = w.Find("PassiveT26");
    TankControl& control = *tank.GetComponent<TankControl>();
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    const Vector3 start = tank.GetTransform().Position();
    const Vector3 ahead = tank.GetTransform().Forward();
    w.HoldStick(stick, {0.f, 130.f}, 3.0);
    const Vector3 moved = tank.GetTransform().Position() - start;
    // Projected on the heading it had at the start, so sliding sideways adds nothing and reversing
    // would come out negative.
    EXPECT_GT(glm::dot(moved, ahead), 2.f) << "forward along its own axis";
    // Driving burns 0.1 a second from a full 100, so three seconds should leave about 99.7; the
    // two bounds accept 99.68 to 99.73.
    EXPECT_LT(control.FuelOil, 100.f - 3.f * 0.1f * 0.9f);
    EXPECT_GT(control.FuelOil, 100.f - 3.2f * 0.1f);

    w.Seconds(4);                                      // it comes to rest
    const float yaw = tank.GetTransform().EulerAngles().y;
    w.HoldStick(stick, {-130.f, 0.f}, 1.0);
    // The wrap matters when the turn crosses north: from 10 to 330 degrees the plain difference is
    // 320, which becomes -40. As the stick is held for one second, the angle is also the rate.
    const float turned = Math::SignedAngle(tank.GetTransform().EulerAngles().y - yaw);
    EXPECT_NEAR(turned, -40.f, 3.f) << "left is a negative turn";
}

TEST(Driving, ACarStandingStillDoesNotTurnUnderTheStick) {
    TestWorld w = Battle();
    Object& car = w.Spawn("PoliceCar", {-140, 2.3f, -205});
    car.GetComponent<TankControl>()->Passive = true;   // unmanned, as the player finds it
    w.Seconds(0.5);
    PlayerMotor::Player->GetTransform().SetPosition({-143, 2.05f, -205});
    w.Seconds(2.1);
    ASSERT_TRUE(w.Find("NearTankUI").ActiveSelf());
    ui::Click(w.Find("EnterTankButton"));
    // Makes sure the panel seated him in the car and not in the tank that also stands on this
    // field.
    ASSERT_EQ(TankManager::Instance->ActiveTank.Get(), &car);
    const float yaw = car.GetTransform().EulerAngles().y;
    w.HoldStick(ui::Center(w.Find("LeftStick")), {-130.f, 0.f}, 1.0);
    EXPECT_NEAR(Math::SignedAngle(car.GetTransform().EulerAngles().y - yaw), 0.f, 0.5f);
}

// Works the force back from the shell's speed as mass times velocity over one 0.02 s step: 400 m/s
// gives 400 * 2.7 / 0.02 = 54000. Call it right after the shot, before flight changes the speed.
// With no shell it returns 0, which fails the lower bounds.
float LastPush() {
    const Object* shell = TankManager::Instance->ActiveTank->GetComponent<TankControl>()->Projectile.Get();
    if (!shell) return 0.f;
    // One step's push on a shell of 2.7 kg.
    return glm::length(shell->GetComponent<Rigidbody>()->Velocity()) * 2.7f / 0.02f;
}

TEST(Driving, FireSendsAShellAndGreysTheButtonForThreeSeconds) {
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        // A new world for each type, so the reload lock of the first shot cannot hold back the
        // second.
        TestWorld w = Battle();
        w.Find("PassiveT26").GetComponent<TankControl>()->ProjectileType = type;
        EnterTheTank(w);
        Object& fire = w.Find("FireTankCannonButton");
        ui::Click(fire);
        w.Frames(2);
        const Object* shell = w.Find("PassiveT26").GetComponent<TankControl>()->Projectile.Get();
        ASSERT_NE(shell, nullptr);
        EXPECT_TRUE(shell->GetComponent<CannonProjectile>()->ShotByPlayer);
        EXPECT_EQ(shell->GetComponent<CannonProjectile>()->ProjectileType, type);
        const float push = LastPush();
        if (type == 1) {
            // The slack is 2 percent below and 1 above. The ranges of the two types stay far
            // apart, so a shell pushed with the other type's force fails.
            EXPECT_GE(push, 54000.f * 0.98f);
            EXPECT_LE(push, 55000.f * 1.01f);
        } else {
            EXPECT_GE(push, 43000.f * 0.98f);
            EXPECT_LE(push, 44000.f * 1.01f);
        }
        EXPECT_FALSE(fire.GetComponent<Button>()->Interactable);
        // Still locked after 2.8 s and free after 3.1 s, which brackets the three-second reload
        // without resting on an exact frame.
        w.Seconds(2.8);
        EXPECT_FALSE(fire.GetComponent<Button>()->Interactable);
        w.Seconds(0.3);
        EXPECT_TRUE(fire.GetComponent<Button>()->Interactable);
    }
}

TEST(Driving, TheHitPointTextShowsTheRoundedValue) {
    TestWorld w = Battle();
    EnterTheTank(w);
    // 72.6 tells rounding from cutting off, which would show 72.
    w.Find("PassiveT26").GetComponent<TankControl>()->HP = 72.6f;
    w.Frames(1);
    EXPECT_EQ(w.Find("TankHPText").GetComponent<Text>()->Value, "HP : 73");
    EXPECT_EQ(w.Find("TankFuelOilText").GetComponent<Text>()->Value, "Oil : 100");
}

} // namespace

namespace {

// A wreck can be removed while its near panel shows: a tap on the panel then finds no vehicle.
TEST(Driving, WithTheVehicleGoneThePanelsButtonsDoNothingButHideTheNearPanel) {
    TestWorld w = Battle();
    WalkUpToTheTank(w);
    ASSERT_TRUE(w.Find("NearTankUI").ActiveSelf());
    w.Kill(w.Find("PassiveT26"));
    // Lets the removal take effect before the tap, while the panel is still there to be tapped.
    w.Frames(2);
    ui::Click(w.Find("EnterTankButton"));
    EXPECT_FALSE(PlayerMotor::Instance->DrivingTank);
    EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(w.Find("NearTankUI").ActiveSelf());
    EXPECT_FALSE(w.Find("OperateTankUI").ActiveSelf());
}

} // namespace

namespace {

// A quick second tap on the right stick fires the driven vehicle's gun.
TEST(Driving, TheRightStickClickFiresTheGun) {
    TestWorld w = Battle();
    EnterTheTank(w);
    const Vector2 stick = ui::Center(w.Find("RightStick"));
    // Both taps use the same finger and spot, one frame down and two up, so they follow closely
    // enough to count as a double tap.
    for (int tap = 0; tap < 2; ++tap) {
        w.FingerDown(7, stick);
        w.Frames(1);
        w.FingerUp(7, stick);
        w.Frames(2);
    }
    w.Frames(2);
    EXPECT_NE(w.Find("PassiveT26").GetComponent<TankControl>()->Projectile.Get(), nullptr);
}

} // namespace
