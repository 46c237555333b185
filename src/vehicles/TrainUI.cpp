/*
 * Carries button presses and slider moves from the train panels to the active locomotive, the
 * player's body and the cameras. Boarding parents the player to the train and runs straight on
 * into driving; from there he can man the front gun or switch to the front camera, and leaving
 * undoes the parenting. The slider's value goes to TrainManager rather than to the engine, so it
 * is kept while no train is active. While the driving panel is shown, a per-frame step turns the
 * gauge needle to the engine's speed.
 */
#include "vehicles/TrainUI.h"

#include <cmath>

#include "artillery/ArtilleryManager.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/CameraManager.h"
#include "frame/GameMainUI.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Slider.h"
#include "player/PlayerMotor.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainManager.h"

TrainUI* TrainUI::Instance = nullptr;

namespace {

void LookThrough(const Ref<Camera>& camera) {
    CameraManager* cameras = CameraManager::Instance;
    if (camera) camera->GetObject().SetActive(true);
    // A train without this camera falls back to the main one instead of keeping whichever view was
    // active before.
    if (cameras) cameras->CameraActive = camera ? camera : cameras->CameraMain;
}

void MainCameraActive() {
    if (CameraManager* cameras = CameraManager::Instance) cameras->CameraActive = cameras->CameraMain;
}

TrainEngine* ActiveEngine() {
    TrainManager* trains = TrainManager::Instance;
    // A result that is not null also proves that TrainManager::Instance is set; the handlers below
    // rely on this and use the instance unchecked.
    return trains && trains->ActiveTrain ? trains->ActiveTrainEngine.Get() : nullptr;
}

void BodyKinematic(bool kinematic) {
    if (PlayerMotor* motor = PlayerMotor::Instance; motor && motor->PlayerRigidbody) motor->PlayerRigidbody->IsKinematic = kinematic;
}

} // namespace

void TrainUI::OnCreate() { Instance = this; }

// Copies the slider's initial value, so the power setting matches the panel before the slider is
// first moved.
void TrainUI::OnStart() { SteamSliderValueUpdate(); }

void TrainUI::OnFrame() {
    if (!Shown(OperateTrainUI) || !SteamGaugeArrow) return;
    const TrainEngine* engine = ActiveEngine();
    if (!engine) return;
    // The needle stands at 135 degrees at rest and turns 18 degrees per m/s: 7.5 m/s gives 0 and
    // 14 m/s gives -117. The absolute value makes running backwards read the same.
    SteamGaugeArrow->GetTransform().SetLocalEulerAngles({0.f, 0.f, 135.f - std::abs(engine->SpeedCurrent * 18.f)});
}

void TrainUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TrainUI::FrontCamera() {
    TrainEngine* engine = ActiveEngine();
    if (!engine) return;
    TrainManager* trains = TrainManager::Instance;
    Gun42PounderControl* gun = engine->FrontCannonScript.Get();
    // Without a gun the button is a toggle: the flag is flipped first, and its new value decides
    // whether the front camera is opened or switched off.
    if (!gun) {
        trains->UsingTrainFrontCamera = !trains->UsingTrainFrontCamera;
        if (trains->UsingTrainFrontCamera) {
            LookThrough(engine->FrontCamera);
        } else {
            if (engine->FrontCamera) engine->FrontCamera->GetObject().SetActive(false);
            MainCameraActive();
        }
        return;
    }
    if (ArtilleryManager* guns = ArtilleryManager::Instance) {
        guns->ActiveCannon = &gun->GetObject();
        guns->CannonType = 1;
    }
    if (PlayerMotor::Player) {
        Transform& body = PlayerMotor::Player->GetTransform();
        body.SetParent(&gun->GetObject(), false);
        // Set after parenting, so it is measured in the gun's axes: 1.5 units back along its z
        // axis.
        body.SetLocalPosition(Vector3(0.f, 0.f, -1.5f));
    }
    gun->PlayerOperating = true;
    Show(OperateTrainUI, false);
    if (GameMainUI* hud = GameMainUI::Instance) {
        Show(hud->CannonUI, true);
        Show(hud->CannonOperateUI, true);
        Show(hud->CannonNearUI, false);
        Show(hud->SoldierUI, false);
    }
    trains->UsingTrainFrontCannon = true;
    if (PlayerMotor::Instance) PlayerMotor::Instance->UsingCannon = true;
    // A kinematic body takes no push from forces, so he keeps his place at the gun until
    // ExitFrontCamera makes it dynamic again.
    BodyKinematic(true);
    LookThrough(engine->FrontCannonCamera);
}

void TrainUI::ExitFrontCamera() {
    if (!ActiveEngine()) return;
    if (ArtilleryManager* guns = ArtilleryManager::Instance) guns->ExitCannon();
    if (PlayerMotor::Instance) PlayerMotor::Instance->UsingCannon = false;
    BodyKinematic(false);
}

void TrainUI::BoardTrain() {
    const TrainEngine* engine = ActiveEngine();
    if (!engine || !PlayerMotor::Instance) return;
    PlayerMotor::Instance->OnTrain = true;
    if (Object* player = PlayerMotor::Player.Get()) {
        Transform& body = player->GetTransform();
        // He is put at the controls first and parented afterwards; without a BoardPos he is
        // parented from where he stands.
        if (engine->BoardPos) body.SetPosition(engine->BoardPos->GetTransform().Position());
        body.SetParent(TrainManager::Instance->ActiveTrain.Get(), true);
    }
    Show(OnTrainUI, true);
    Show(NearTrainUI, false);
    OperateTrain();
}

void TrainUI::OperateTrain() {
    TrainEngine* engine = ActiveEngine();
    if (!engine) return;
    engine->PlayerDriving = true;
    engine->TrainStarted = true;
    Show(NearTrainUI, false);
    Show(OnTrainUI, false);
    Show(OperateTrainUI, true);
    engine->OperateTrain();
}

void TrainUI::ExitTrain() {
    // The locomotive he rides may have run out of its panel's reach: it is his train all the same.
    TrainEngine* engine = ActiveEngine();
    Object* player = PlayerMotor::Player.Get();
    // Read before the player is unparented below, since with no active train his parent is what
    // leads to the engine.
    Object* carrier = player ? player->GetTransform().Parent() : nullptr;
    if (!engine && carrier) engine = carrier->GetComponentInParent<TrainEngine>();
    if (!engine) return;
    if (PlayerMotor::Instance) PlayerMotor::Instance->OnTrain = false;
    if (player) player->GetTransform().SetParent(nullptr, true);
    Show(OperateTrainUI, false);
    engine->ExitTrain();
}

void TrainUI::SteamSliderValueUpdate() {
    // The slider's mirror follows it with or without a train, so boarding never reads a stale value.
    if (TrainManager::Instance && SteamSlider) TrainManager::Instance->SteamSliderValue = SteamSlider->Value;
}

void TrainUI::ReversePower() {
    // Flips only the direction of the power; the speed is not touched here.
    if (TrainEngine* engine = ActiveEngine()) engine->ReversePower = !engine->ReversePower;
}

void TrainUI::Describe(TypeInfo<TrainUI>& t) {
    t.Field("NearTrainUI", &TrainUI::NearTrainUI)
        .Field("OnTrainUI", &TrainUI::OnTrainUI)
        .Field("OperateTrainUI", &TrainUI::OperateTrainUI)
        .Field("SteamSlider", &TrainUI::SteamSlider)
        .Field("SteamGaugeArrow", &TrainUI::SteamGaugeArrow);
    t.Method("FrontCamera", &TrainUI::FrontCamera)
        .Method("ExitFrontCamera", &TrainUI::ExitFrontCamera)
        .Method("BoardTrain", &TrainUI::BoardTrain)
        .Method("OperateTrain", &TrainUI::OperateTrain)
        .Method("ExitTrain", &TrainUI::ExitTrain)
        .Method("SteamSliderValueUpdate", &TrainUI::SteamSliderValueUpdate)
        .Method("ReversePower", &TrainUI::ReversePower);
}

REGISTER_COMPONENT(TrainUI);
