#include "air/AirplaneUI.h"

#include "air/AirplaneManager.h"
#include "frame/CameraManager.h"
#include "frame/GameMainUI.h"
#include "platform/Camera.h"
#include "platform/Describe.h"

AirplaneUI* AirplaneUI::Instance = nullptr;

void AirplaneUI::OnCreate() { Instance = this; }

void AirplaneUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AirplaneUI::ExitAirplane() {
    // ... the ground's collider scale, the cockpit timer and the infrared seeker come with flight.
    if (AirplaneManager::Instance) AirplaneManager::Instance->ExitPlane();
    if (AirplaneNearUI) AirplaneNearUI->SetActive(true);
    if (AirplaneCockpitUI) AirplaneCockpitUI->SetActive(false);
    if (CameraManager* cameras = CameraManager::Instance; cameras && cameras->CameraMain) {
        cameras->CameraMain->SetEnabled(true);
        cameras->CameraActive = cameras->CameraMain;
    }
    if (GameMainUI::Instance && GameMainUI::Instance->CrouchButton) GameMainUI::Instance->CrouchButton->SetActive(true);
}

void AirplaneUI::Describe(TypeInfo<AirplaneUI>& t) {
    t.Field("AirplaneNearUI", &AirplaneUI::AirplaneNearUI).Field("AirplaneCockpitUI", &AirplaneUI::AirplaneCockpitUI);
    t.Method("ExitAirplane", &AirplaneUI::ExitAirplane);
}

REGISTER_COMPONENT(AirplaneUI);
