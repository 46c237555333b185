// The player at a locomotive: its panel offers the front gun, which he mans through the gun's own
// camera and leaves again, or, without a gun, the front camera on and off; and the engine's hit
// points. On tests/scenes/vehicles/train.json.
#include <gtest/gtest.h>

#include "artillery/ArtilleryManager.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/CameraManager.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainManager.h"

namespace {

// Each test loads its own copy of the fixture scene, walks the player up to a train until the
// panel is offered, then clicks buttons found by object name. What the clicks did is read back
// from the shared managers (train, artillery, camera), the player's motor and the scene objects
// themselves. The walk has to come before the clicks, because the buttons act on whichever train
// the manager holds as active at that moment.
TestWorld EnterYard() { return EnterFixtureAfterBoot("tests/scenes/vehicles/train.json"); }

// He walks ahead until the engine's panel is offered.
void WalkUp(TestWorld& w, Object& panel) {
    w.PressKey("w");
    // Time runs in steps of 0.1 s, for about 6 s at most, and stops as soon as the panel shows.
    // Running out of time is not reported here, so a caller that depends on the panel asserts it
    // afterwards.
    for (double t = 0; t < 6 && !panel.ActiveSelf(); t += 0.1) w.Seconds(0.1);
    w.ReleaseKey("w");
    w.Seconds(0.5);
}

TEST(Train, HeMansTheFrontGunThroughItsCameraAndLeavesIt) {
    TestWorld w = EnterYard();
    Object& near = w.Find("NearTrainUI");
    WalkUp(w, near);
    ASSERT_TRUE(near.ActiveSelf());
    // An assertion that stops the test, since every click below acts on this train.
    ASSERT_EQ(TrainManager::Instance->ActiveTrain.Get(), &w.Find("Train"));

    ui::Click(w.Find("FrontCameraButton"));
    Object& gun = w.Find("FrontGun");
    PlayerMotor& motor = *PlayerMotor::Instance;
    EXPECT_EQ(ArtilleryManager::Instance->ActiveCannon.Get(), &gun);
    EXPECT_EQ(ArtilleryManager::Instance->CannonType, 1);
    // He becomes a child of the gun, so the offset on the next line is in the gun's own axes and
    // holds wherever the train stands. It is compared without a tolerance.
    EXPECT_EQ(motor.GetTransform().Parent(), &gun);
    EXPECT_EQ(motor.GetTransform().LocalPosition(), Vector3(0.f, 0.f, -1.5f));
    EXPECT_TRUE(gun.GetComponent<Gun42PounderControl>()->PlayerOperating);
    EXPECT_TRUE(TrainManager::Instance->UsingTrainFrontCannon);
    EXPECT_TRUE(motor.UsingCannon);
    // A kinematic body is not moved by forces or gravity, so he keeps his place on the gun.
    EXPECT_TRUE(motor.PlayerRigidbody->IsKinematic);
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), w.Find("FrontGunCamera").GetComponent<Camera>());

    ui::Click(w.Find("ExitFrontCameraButton"));
    EXPECT_FALSE(gun.GetComponent<Gun42PounderControl>()->PlayerOperating);
    EXPECT_FALSE(motor.UsingCannon);
    EXPECT_FALSE(motor.PlayerRigidbody->IsKinematic);
}

// Off the front gun he is back at the train's controls, not on the ground: aboard at the driver's
// place, driving it, its panel up and his own eyes the camera again.
TEST(Train, LeavingTheFrontGunPutsHimBackAtTheControls) {
    TestWorld w = EnterYard();
    WalkUp(w, w.Find("NearTrainUI"));
    ui::Click(w.Find("FrontCameraButton"));
    ui::Click(w.Find("ExitFrontCameraButton"));
    PlayerMotor& motor = *PlayerMotor::Instance;
    Object& train = w.Find("Train");
    const TrainEngine& engine = *train.GetComponent<TrainEngine>();
    EXPECT_EQ(motor.GetTransform().Parent(), &train);
    // Compared in world space with 5 cm of tolerance, because his local position is relative to
    // the train and not to the boarding point.
    EXPECT_LT(glm::distance(motor.GetTransform().Position(), w.Find("BoardPos").GetTransform().Position()), 0.05f);
    EXPECT_TRUE(motor.OnTrain);
    EXPECT_FALSE(motor.PlayerRigidbody->IsKinematic) << "aboard a train his body stays his own";
    EXPECT_TRUE(engine.PlayerDriving);
    EXPECT_TRUE(engine.TrainStarted);
    EXPECT_TRUE(w.Find("OperateTrainUI").ActiveSelf());
    EXPECT_FALSE(w.Find("NearTrainUI").ActiveSelf());
    EXPECT_FALSE(w.Find("FrontGunCamera").ActiveSelf());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), CameraManager::Instance->CameraMain.Get());
    EXPECT_FALSE(TrainManager::Instance->UsingTrainFrontCannon);
    // The checks above see only the state right after the click. A second of frames shows that the
    // per-frame updates do not take him off again.
    w.Seconds(1);
    EXPECT_EQ(motor.GetTransform().Parent(), &train) << "he stays aboard";
}

TEST(Train, WithoutAFrontGunTheButtonTurnsTheFrontCameraOnAndOff) {
    TestWorld w = EnterYard();
    // Another train stands here, one without a front gun. The identity rotation keeps him facing
    // the way the walk expects.
    PlayerMotor::Instance->PlayerRigidbody->Teleport({120.f, 0.05f, -12.f}, Quaternion(1.f, 0.f, 0.f, 0.f));
    Object& near = w.Find("NearTrainUI");
    WalkUp(w, near);
    ASSERT_TRUE(near.ActiveSelf());
    Object& camera = w.Find("PlainFrontCamera");
    ui::Click(w.Find("FrontCameraButton"));
    EXPECT_TRUE(camera.ActiveSelf());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), camera.GetComponent<Camera>());
    // The same button mans the gun on an armed train, so this tells the camera path from the gun
    // path.
    EXPECT_FALSE(PlayerMotor::Instance->UsingCannon);
    ui::Click(w.Find("FrontCameraButton"));
    EXPECT_FALSE(camera.ActiveSelf());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), CameraManager::Instance->CameraMain.Get());
}

TEST(Train, TheBoardButtonPutsHimAtTheControlsAndAnEngineAtNoHitPointsIsWrecked) {
    TestWorld w = EnterYard();
    Object& near = w.Find("NearTrainUI");
    WalkUp(w, near);
    ui::Click(w.Find("BoardTrainButton"));
    EXPECT_FALSE(near.ActiveSelf());
    EXPECT_TRUE(w.Find("OperateTrainUI").ActiveSelf());
    w.Seconds(1);
    EXPECT_TRUE(w.Find("OperateTrainUI").ActiveSelf()) << "aboard, he stays at the controls";

    TrainEngine& engine = *w.Find("Train").GetComponent<TrainEngine>();
    // The field is written directly, so nothing reacts until UpdateHP reads it: 1 leaves the
    // engine whole, 0 wrecks it.
    engine.HP = 1.f;
    engine.UpdateHP();
    EXPECT_FALSE(engine.Destroyed) << "1 hit point left";
    engine.HP = 0.f;
    engine.UpdateHP();
    // The frames give a removal time to happen, so finding the train afterwards means that it was
    // kept.
    w.Frames(2);
    EXPECT_TRUE(engine.Destroyed);
    EXPECT_TRUE(w.TryFind("Train")) << "the wreck stands";
    EXPECT_FALSE(engine.SmokeParticleTimerStarted);
}

// A panel offered by a car that carries no locomotive boards him on nothing: he stays on his feet
// and no driving panel comes.
TEST(Train, WithoutALocomotiveTheTrainButtonsDoNothing) {
    TestWorld w = EnterYard();
    PlayerMotor::Instance->PlayerRigidbody->Teleport({-120.f, 0.05f, -12.f}, Quaternion(1.f, 0.f, 0.f, 0.f));
    Object& near = w.Find("NearTrainUI");
    WalkUp(w, near);
    ASSERT_TRUE(near.ActiveSelf());
    // The case depends on this: a panel is up while the manager holds no engine.
    ASSERT_EQ(TrainManager::Instance->ActiveTrainEngine.Get(), nullptr);
    // Both buttons are tried in one world, so the first must leave the panel up and the player on
    // foot for the second to mean anything. The last check in the loop covers that.
    for (const char* button : {"BoardTrainButton", "FrontCameraButton"}) {
        ui::Click(w.Find(button));
        EXPECT_FALSE(PlayerMotor::Instance->OnTrain) << button;
        EXPECT_EQ(PlayerMotor::Instance->GetTransform().Parent(), nullptr) << button;
        EXPECT_FALSE(w.Find("OperateTrainUI").ActiveSelf()) << button;
        EXPECT_FALSE(TrainManager::Instance->UsingTrainFrontCamera) << button;
        EXPECT_TRUE(near.ActiveSelf()) << button;
    }
}

} // namespace
