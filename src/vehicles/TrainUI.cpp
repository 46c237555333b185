#include "vehicles/TrainUI.h"

#include "artillery/ArtilleryManager.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/CameraManager.h"
#include "frame/GameMainUI.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainManager.h"

TrainUI* TrainUI::Instance = nullptr;

namespace {

void LookThrough(const Ref<Camera>& camera) {
    CameraManager* cameras = CameraManager::Instance;
    if (camera) camera->GetObject().SetActive(true);
    if (cameras) cameras->CameraActive = camera ? camera : cameras->CameraMain;
}

void MainCameraActive() {
    if (CameraManager* cameras = CameraManager::Instance) cameras->CameraActive = cameras->CameraMain;
}

void BodyKinematic(bool kinematic) {
    if (PlayerMotor* motor = PlayerMotor::Instance; motor && motor->PlayerRigidbody) motor->PlayerRigidbody->IsKinematic = kinematic;
}

} // namespace

void TrainUI::OnCreate() { Instance = this; }

void TrainUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TrainUI::FrontCamera() {
    TrainManager* trains = TrainManager::Instance;
    TrainEngine* engine = trains ? trains->ActiveTrainEngine.Get() : nullptr;
    if (!engine) return;
    Gun42PounderControl* gun = engine->FrontCannonScript.Get();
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
    BodyKinematic(true);
    LookThrough(engine->FrontCannonCamera);
}

void TrainUI::ExitFrontCamera() {
    if (ArtilleryManager* guns = ArtilleryManager::Instance) guns->ExitCannon();
    if (PlayerMotor::Instance) PlayerMotor::Instance->UsingCannon = false;
    BodyKinematic(false);
}

void TrainUI::BoardTrain() {
    TrainManager* trains = TrainManager::Instance;
    if (!trains || !trains->ActiveTrain || !PlayerMotor::Instance) return;
    PlayerMotor::Instance->OnTrain = true;
    if (Object* player = PlayerMotor::Player.Get()) {
        Transform& body = player->GetTransform();
        const TrainEngine* engine = trains->ActiveTrainEngine.Get();
        if (engine && engine->BoardPos) body.SetPosition(engine->BoardPos->GetTransform().Position());
        body.SetParent(trains->ActiveTrain.Get(), true);
    }
    Show(OnTrainUI, true);
    Show(NearTrainUI, false);
    OperateTrain();
}

void TrainUI::OperateTrain() {
    TrainManager* trains = TrainManager::Instance;
    if (!trains || !trains->ActiveTrain) return;
    TrainEngine* engine = trains->ActiveTrainEngine.Get();
    if (engine) {
        engine->PlayerDriving = true;
        engine->TrainStarted = true;
    }
    Show(NearTrainUI, false);
    Show(OnTrainUI, false);
    Show(OperateTrainUI, true);
    if (engine) engine->OperateTrain();
}

void TrainUI::ExitTrain() {
    if (PlayerMotor::Instance) PlayerMotor::Instance->OnTrain = false;
    if (PlayerMotor::Player) PlayerMotor::Player->GetTransform().SetParent(nullptr, true);
    Show(OperateTrainUI, false);
    TrainManager* trains = TrainManager::Instance;
    if (TrainEngine* engine = trains ? trains->ActiveTrainEngine.Get() : nullptr) engine->ExitTrain();
}

void TrainUI::Describe(TypeInfo<TrainUI>& t) {
    t.Field("NearTrainUI", &TrainUI::NearTrainUI)
        .Field("OnTrainUI", &TrainUI::OnTrainUI)
        .Field("OperateTrainUI", &TrainUI::OperateTrainUI);
    t.Method("FrontCamera", &TrainUI::FrontCamera)
        .Method("ExitFrontCamera", &TrainUI::ExitFrontCamera)
        .Method("BoardTrain", &TrainUI::BoardTrain)
        .Method("OperateTrain", &TrainUI::OperateTrain)
        .Method("ExitTrain", &TrainUI::ExitTrain);
}

REGISTER_COMPONENT(TrainUI);
