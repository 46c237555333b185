#include "vehicles/TankUI.h"

#include "platform/Describe.h"

TankUI* TankUI::Instance = nullptr;

void TankUI::OnCreate() { Instance = this; }

void TankUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TankUI::Describe(TypeInfo<TankUI>& t) {
    t.Field("NearTankUI", &TankUI::NearTankUI)
        .Field("TankCommandUI", &TankUI::TankCommandUI)
        .Field("SoldiersEnterVehicleButton", &TankUI::SoldiersEnterVehicleButton)
        .Field("TankSight", &TankUI::TankSight);
}

REGISTER_COMPONENT(TankUI);
