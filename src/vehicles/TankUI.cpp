#include "vehicles/TankUI.h"

#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/RectTransform.h"
#include "player/PlayerMotor.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankManager.h"

TankUI* TankUI::Instance = nullptr;

namespace {

// The driven vehicle's type, or -1 when he drives none.
int ActiveTankType() {
    const TankManager* tanks = TankManager::Instance;
    if (!tanks || !tanks->ActiveTank) return -1;
    const auto* tank = tanks->ActiveTank->GetComponentInParent<TankControl>();
    return tank ? tank->Type : -1;
}

void SetCommandButtonsHeight(const ObjectRef& buttons, float y) {
    if (!buttons) return;
    if (auto* rect = buttons->GetComponent<RectTransform>()) {
        rect->Position.y = y;
        return;
    }
    Transform& t = buttons->GetTransform();
    t.SetLocalPosition({t.LocalPosition().x, y, t.LocalPosition().z});
}

} // namespace

void TankUI::OnCreate() { Instance = this; }

void TankUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TankUI::SetTankCommandButtonsHigh() { SetCommandButtonsHeight(TankCommandButtons, 0.f); }

void TankUI::SetTankCommandButtonsLow() { SetCommandButtonsHeight(TankCommandButtons, -175.f); }

void TankUI::SetSight(bool on) {
    TankSight->SetActive(on);
    const float fieldOfView = on ? 20.f : 60.f;
    if (RearCamera) {
        RearCamera->FieldOfView = fieldOfView;
        RearCamera->FarClip = on ? BinocularsFarClip : NormalFarClip;
    }
    if (PlayerMotor::Instance && PlayerMotor::Instance->CloudCam) PlayerMotor::Instance->CloudCam->FieldOfView = fieldOfView;
}

void TankUI::CannonSightOnOff() {
    const int type = ActiveTankType();
    if (type < 0 || type > 3 || !TankSight) return;
    SetSight(!TankSight->ActiveSelf());
}

void TankUI::ExitTankClick() {
    const int type = ActiveTankType();
    if (type >= 0 && type <= 3 && TankSight && TankSight->ActiveSelf()) SetSight(false);
    if (TankManager::Instance) TankManager::Instance->ExitTank();
    if (TankDriveUI) TankDriveUI->SetActive(false);
}

void TankUI::Describe(TypeInfo<TankUI>& t) {
    t.Field("NearTankUI", &TankUI::NearTankUI)
        .Field("TankCommandUI", &TankUI::TankCommandUI)
        .Field("SoldiersEnterVehicleButton", &TankUI::SoldiersEnterVehicleButton)
        .Field("TankSight", &TankUI::TankSight)
        .Field("TankDriveUI", &TankUI::TankDriveUI)
        .Field("TankCommandButtons", &TankUI::TankCommandButtons)
        .Field("RearCamera", &TankUI::RearCamera)
        .Field("BinocularsFarClip", &TankUI::BinocularsFarClip)
        .Field("NormalFarClip", &TankUI::NormalFarClip);
    t.Method("SetTankCommandButtonsHigh", &TankUI::SetTankCommandButtonsHigh)
        .Method("SetTankCommandButtonsLow", &TankUI::SetTankCommandButtonsLow)
        .Method("CannonSightOnOff", &TankUI::CannonSightOnOff)
        .Method("ExitTankClick", &TankUI::ExitTankClick);
}

REGISTER_COMPONENT(TankUI);
