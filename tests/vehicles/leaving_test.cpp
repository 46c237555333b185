// Leaving the driven vehicle and the sled: the gun sight closes, the player's flags clear, and off
// the sled he stands upright where he was, facing his way.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/SledControl.h"
#include "vehicles/SledUI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"
#include "vehicles/TankUI.h"

namespace {

TEST(LeavingVehicles, TheSightOfAGunVehicleClosesOnTheWayOutAndOtherVehiclesHaveNone) {
    // The two types on either side of the limit: 3 still has a sight, 4 has none.
    for (int type : {3, 4}) {
        SCOPED_TRACE(type);
        auto w = TestWorld::Load("tests/scenes/services/vehicles.json");
        w.Find("Tank").GetComponent<TankControl>()->Type = type;
        TankUI& ui = *TankUI::Instance;
        PlayerMotor& player = *PlayerMotor::Instance;
        // The flags are set by hand instead of boarding, so their clearing below is the exit's
        // work.
        player.DrivingTank = player.Mounted = true;
        Camera& rear = *w.Find("RearCamera").GetComponent<Camera>();

        // For type 4 this call must change nothing: the sight stays hidden, both cameras stay at
        // 60 degrees and the rear one's far clip at 1200.
        ui.CannonSightOnOff();
        EXPECT_EQ(w.Find("TankSight").ActiveSelf(), type <= 3);
        EXPECT_FLOAT_EQ(rear.FieldOfView, type <= 3 ? 20.f : 60.f);
        EXPECT_FLOAT_EQ(player.CloudCam->FieldOfView, type <= 3 ? 20.f : 60.f);
        EXPECT_FLOAT_EQ(rear.FarClip, type <= 3 ? 3000.f : 1200.f);

        // The sight is not toggled off first. With type 3 the exit itself has to bring 20 degrees
        // back to 60 and 3000 back to 1200; with type 4 it must leave the normal values as they
        // are.
        ui.ExitTankClick();
        EXPECT_FALSE(w.Find("TankSight").ActiveSelf());
        EXPECT_FLOAT_EQ(rear.FieldOfView, 60.f);
        EXPECT_FLOAT_EQ(player.CloudCam->FieldOfView, 60.f);
        EXPECT_FLOAT_EQ(rear.FarClip, 1200.f);
        EXPECT_FALSE(player.DrivingTank);
        EXPECT_FALSE(player.Mounted);
        EXPECT_FALSE(w.Find("Tank").GetComponent<TankMotor>()->PlayerDriving);
        EXPECT_FALSE(w.Find("OperateTankUI").ActiveSelf());
    }
}

TEST(LeavingVehicles, OffTheSledThePlayerStandsUprightFacingHisWayWithHisBodyFree) {
    auto w = TestWorld::Load("tests/scenes/services/vehicles.json");
    PlayerMotor& player = *PlayerMotor::Instance;
    Object& sled = w.Find("Sled");
    Transform& body = player.GetTransform();
    body.SetParent(&sled, false);
    // Set after the parenting, because local values count from the current parent: he sits 0.8 m
    // above the sled's origin, turned as it is.
    body.SetLocalPosition({0, 0.8f, 0});
    body.SetLocalEulerAngles({0, 0, 0});
    player.PlayerRigidbody->IsKinematic = true;
    player.DrivingSled = player.Mounted = true;
    // Seat and heading are taken in world space while he is still parented, as local values would
    // mean something else once the parent is gone.
    const Vector3 seat = body.Position();
    const float heading = body.EulerAngles().y;

    SledUI::Instance->ExitSled();
    EXPECT_EQ(body.Parent(), nullptr);
    EXPECT_NEAR(glm::distance(body.Position(), seat), 0.f, 1e-4f);
    const Vector3 angles = body.EulerAngles();
    // Pitch and roll must be zero whatever the sled's tilt, while the heading carries over.
    EXPECT_NEAR(angles.x, 0.f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.f, 1e-3f);
    EXPECT_NEAR(angles.y, heading, 1e-3f);
    EXPECT_FALSE(player.PlayerRigidbody->IsKinematic);
    // Equality, not a bit test: rotation stays frozen so that physics cannot tip him over, and no
    // position axis may be frozen along with it.
    EXPECT_EQ(player.PlayerRigidbody->Constraints, Freeze::Rotation);
    EXPECT_FALSE(player.DrivingSled);
    EXPECT_FALSE(player.Mounted);
    EXPECT_FALSE(sled.GetComponent<SledControl>()->PlayerRiding);
    EXPECT_FALSE(w.Find("OperateSledUI").ActiveSelf());
}

} // namespace
