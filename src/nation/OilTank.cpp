#include "nation/OilTank.h"

#include "nation/OilManager.h"
#include "nation/WaterManager.h"
#include "platform/Describe.h"

void OilTank::OnStart() {
    if (WaterReservoir) {
        if (WaterManager::Instance) WaterManager::Instance->WaterTanks.emplace_back(this);
    } else if (OilManager::Instance) {
        OilManager::Instance->OilTanks.emplace_back(this);
    }
}

void OilTank::Describe(TypeInfo<OilTank>& t) {
    t.Field("WaterReservoir", &OilTank::WaterReservoir).Field("WaterStored", &OilTank::WaterStored)
        .Field("Damaged", &OilTank::Damaged);
}

REGISTER_COMPONENT(OilTank);
