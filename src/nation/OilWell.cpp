#include "nation/OilWell.h"

#include "nation/OilField.h"
#include "nation/OilManager.h"
#include "nation/WaterField.h"
#include "nation/WaterManager.h"
#include "platform/Describe.h"

void OilWell::OnStart() {
    Production = 10.f;
    if (WaterWell) {
        if (WaterManager::Instance) WaterManager::Instance->WaterWells.emplace_back(this);
    } else if (OilManager::Instance) {
        OilManager::Instance->OilWells.emplace_back(this);
    }
}

void OilWell::Describe(TypeInfo<OilWell>& t) {
    t.Field("WaterWell", &OilWell::WaterWell).Field("Damaged", &OilWell::Damaged)
        .Field("ExplorationWell", &OilWell::ExplorationWell).Field("RefOilField", &OilWell::RefOilField)
        .Field("RefWaterField", &OilWell::RefWaterField).Field("ConnectedToNetwork", &OilWell::ConnectedToNetwork)
        .Field("ConnectedToOilTruckTerminal", &OilWell::ConnectedToOilTruckTerminal)
        .Field("ConnectedToWaterNetwork", &OilWell::ConnectedToWaterNetwork)
        .Field("OilHubNear", &OilWell::OilHubNear).Field("WaterHubNear", &OilWell::WaterHubNear)
        .Field("Production", &OilWell::Production).Field("ProductionLifetime", &OilWell::ProductionLifetime);
}

REGISTER_COMPONENT(OilWell);
