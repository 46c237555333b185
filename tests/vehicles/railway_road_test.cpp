// The railway of the first battle, reached as a player reaches it: from the first scene by the menus'
// taps to the front in sector 1, on foot round his officers' quarter to the Soviet armoured train,
// aboard by its panel, driving it by the steam slider and the reverse button, at its front gun and
// back, and off again.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "frame/CameraManager.h"
#include "frame/front_road.h"
#include "frame/walk_to.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainManager.h"

namespace {

float Needle(TestWorld& w) { return w.Find("TrainSpeedGaugeArrow").GetTransform().LocalEulerAngles().z; }

// The needle's angle read as signed degrees.
float NeedleDegrees(TestWorld& w) { return std::remainder(Needle(w), 360.f); }

// He walks from his start place round the quarter behind it to the train south of it.
bool WalkToTheTrain(TestWorld& w) {
    WalkToTheFront(w, 1);
    if (::testing::Test::HasFailure()) return false;
    WalkTo(w, {47.f, 2.f, -91.f}, [] { return walk_to::Level(walk_to::PlayerAt(), {47.f, 2.f, -91.f}) < 1.5f; });
    Object& near = w.Find("NearTrainUI");
    WalkTo(w, {45.f, 2.f, -125.f}, [&] { return near.ActiveSelf(); });
    return !::testing::Test::HasFailure();
}

TEST(RailwayRoad, HeBoardsTheArmouredTrainDrivesItByTheSliderAndLeavesIt) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(WalkToTheTrain(w));
    Object& loco = w.Find("SovietLocomotive");
    TrainEngine& engine = *loco.GetComponent<TrainEngine>();
    ASSERT_EQ(TrainManager::Instance->ActiveTrain.Get(), &loco);

    ASSERT_TRUE(front_road::Tap(w, "BoardTrainButton"));
    PlayerMotor& motor = *PlayerMotor::Instance;
    Object& board = w.Find("SovietBoardPos");
    EXPECT_EQ(motor.GetTransform().Parent(), &loco);
    EXPECT_LT(glm::distance(motor.GetTransform().Position(), board.GetTransform().Position()), 0.05f);
    EXPECT_TRUE(motor.OnTrain);
    EXPECT_FALSE(motor.PlayerRigidbody->IsKinematic) << "aboard his body stays his own";
    EXPECT_TRUE(engine.PlayerDriving);
    EXPECT_TRUE(engine.TrainStarted);
    EXPECT_TRUE(w.Find("OperateTrainUI").ActiveSelf());
    EXPECT_FALSE(w.Find("OnTrainUI").ActiveSelf()) << "hidden again in the same step";
    EXPECT_FALSE(w.Find("NearTrainUI").ActiveSelf());
    w.Seconds(1);
    EXPECT_NEAR(NeedleDegrees(w), 135.f, 0.01f) << "standing";
    // The needle by the speed: 0 degrees at 7.5 m/s, -117 at 14 m/s either way.
    for (const auto [speed, degrees] : {std::pair{7.5f, 0.f}, std::pair{14.f, -117.f}, std::pair{-14.f, -117.f}}) {
        engine.SpeedCurrent = speed;
        w.Frames(1);
        EXPECT_NEAR(NeedleDegrees(w), degrees, 0.5f) << speed << " m/s";
    }
    engine.SpeedCurrent = 0.f;
    w.Seconds(0.5);

    // Full steam: he rides along at the controls, the needle falling with the speed.
    const Vector2 slider = ui::Center(w.Find("SteamSlider"));
    ui::Drag(slider - Vector2(170.f, 0.f), slider + Vector2(300.f, 0.f), 4);
    EXPECT_FLOAT_EQ(TrainManager::Instance->SteamSliderValue, 1.f);
    const float startX = loco.GetTransform().Position().x;
    w.Seconds(4);
    EXPECT_GT(engine.SpeedCurrent, 4.f);
    EXPECT_GT(loco.GetTransform().Position().x, startX + 8.f) << "east along the line";
    EXPECT_NEAR(NeedleDegrees(w), 135.f - engine.SpeedCurrent * 18.f, 0.5f);
    EXPECT_LT(glm::distance(motor.GetTransform().Position(), board.GetTransform().Position()), 0.3f) << "carried at the controls";
    EXPECT_TRUE(w.Find("OperateTrainUI").ActiveSelf());

    // Reversed, the power brakes the train.
    const float running = engine.SpeedCurrent;
    ASSERT_TRUE(front_road::Tap(w, "ReversePowerButton"));
    w.Seconds(1.5);
    EXPECT_LT(engine.SpeedCurrent, running - 1.5f);
    EXPECT_TRUE(engine.ReversePower);

    // At the front gun and back at the controls by the gun panel's leave button.
    ASSERT_TRUE(front_road::Tap(w, "FrontCameraButton"));
    Object& gun = w.Find("SovietTrainGun");
    EXPECT_EQ(motor.GetTransform().Parent(), &gun);
    EXPECT_EQ(motor.GetTransform().LocalPosition(), Vector3(0.f, 0.f, -1.5f));
    EXPECT_TRUE(motor.PlayerRigidbody->IsKinematic);
    EXPECT_TRUE(TrainManager::Instance->UsingTrainFrontCannon);
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), w.Find("SovietTrainGunCamera").GetComponent<Camera>());
    w.Seconds(0.5);
    ASSERT_TRUE(front_road::Tap(w, "CannonExitButton"));
    EXPECT_EQ(motor.GetTransform().Parent(), &loco);
    EXPECT_LT(glm::distance(motor.GetTransform().Position(), board.GetTransform().Position()), 0.05f);
    EXPECT_FALSE(motor.PlayerRigidbody->IsKinematic);
    EXPECT_TRUE(w.Find("OperateTrainUI").ActiveSelf());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), CameraManager::Instance->CameraMain.Get());

    // Off the train: he stands on his own.
    w.Seconds(4);
    ASSERT_TRUE(front_road::Tap(w, "ExitTrainButton"));
    EXPECT_FALSE(motor.OnTrain);
    EXPECT_EQ(motor.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(w.Find("OperateTrainUI").ActiveSelf());
}

// Aboard, he walks back off the locomotive's rear: more than 2 m from the controls the driving panel
// goes, and once he stands below the deck he is off the train.
TEST(RailwayRoad, WalkingOffTheControlsHidesThePanelAndFallingOffTakesHimOut) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(WalkToTheTrain(w));
    ASSERT_TRUE(front_road::Tap(w, "BoardTrainButton"));
    TrainEngine& engine = *w.Find("SovietLocomotive").GetComponent<TrainEngine>();
    Object& panel = w.Find("OperateTrainUI");
    PlayerMotor& motor = *PlayerMotor::Instance;
    w.PressKey("s");
    for (int f = 0; f < 30 * 6 && motor.GetTransform().Position().y > 4.f; ++f) w.Frames(1);
    w.ReleaseKey("s");
    w.Seconds(1.5);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(engine.PlayerDriving);
    EXPECT_FALSE(motor.OnTrain);
    EXPECT_EQ(motor.GetTransform().Parent(), nullptr);
}

} // namespace
