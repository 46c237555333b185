#include "frame/HelpManager.h"

#include "platform/Describe.h"

HelpManager* HelpManager::Instance = nullptr;

void HelpManager::OnCreate() { Instance = this; }

void HelpManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HelpManager::Describe(TypeInfo<HelpManager>& t) {
    using H = HelpManager;
    t.Field("OilRigExplorationTip", &H::OilRigExplorationTip)
        .Field("OilRigProductionTip", &H::OilRigProductionTip)
        .Field("OilManifoldTip", &H::OilManifoldTip)
        .Field("OIlPumpingStationTip", &H::OIlPumpingStationTip)
        .Field("OilTruckTerminalTip", &H::OilTruckTerminalTip)
        .Field("IrrigationTip", &H::IrrigationTip)
        .Field("WaterManifoldTip", &H::WaterManifoldTip)
        .Field("WaterPumpingStationTip", &H::WaterPumpingStationTip)
        .Field("PeopleStarvingTip", &H::PeopleStarvingTip)
        .Field("PrintMoneyTip", &H::PrintMoneyTip)
        .Field("MinistryButtonsClicked", &H::MinistryButtonsClicked)
        .Field("TopLeftIconsClicked", &H::TopLeftIconsClicked)
        .Field("CiviliansClicked", &H::CiviliansClicked);
}

REGISTER_COMPONENT(HelpManager);
