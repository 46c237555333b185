/*
 * Serves as oil tank or water reservoir, with one flag choosing the registry it joins and the work
 * it does. Both kinds hire staff at start and run the panel check every two seconds; a reservoir
 * then redraws its water surface and has its stock cut to capacity. The stock is changed elsewhere
 * too, so that cut is what brings it back in bounds.
 */
#include "nation/OilTank.h"

#include <algorithm>

#include "government/MinistryOfOilManager.h"
#include "nation/BuildingManager.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "nation/WaterManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Transform.h"

void OilTank::OnStart() {
    StartRoutine("MainTimer");
    if (MinistryOfOilManager::Instance) MinistryOfOilManager::Instance->HireOilWorkers(2);
    if (!PrePlaced && BuildingManager::Instance) {
        BuildingManager::Instance->HireConstructionWorker(10);
        Invoke("LayOffConstructionWorkers", 120.f);
    }
    if (WaterReservoir) {
        // This list is the one water pumping stations search for their nearest reservoir.
        if (WaterManager::Instance) WaterManager::Instance->WaterTanks.emplace_back(this);
    } else if (OilManager::Instance) {
        OilManager::Instance->OilTanks.emplace_back(this);
    }
}

Routine OilTank::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        OilInfrastructure::CheckPlayerNear(*this, Range, PlayerNear);
        if (!WaterReservoir) continue;
        // Drawn before the cut: an overfull reservoir shows above the full mark for one pass.
        if (WaterStored > 0.f) WaterReservoirWaterLevelUpdate();
        if (WaterStored > WaterMaxCapacity) WaterStored = WaterMaxCapacity;
    }
}

void OilTank::WaterReservoirWaterLevelUpdate() {
    // The capacity test guards the divisions below.
    if (!WaterMesh || WaterMaxCapacity <= 0.f) return;
    Transform& surface = WaterMesh->GetTransform();
    const float s = WaterStored, c = WaterMaxCapacity;
    // Between 4% and 10% full the surface widens in proportion, then stays at full size. With a
    // capacity of 10000, a stock of 500 gives 0.5, and 1000 or more gives 1.
    const float size = s < 0.04f * c ? 1.f : std::clamp(s / (0.1f * c), 0.f, 1.f);
    surface.SetLocalScale(Vector3(size));
    // Height is relative to the parent and reaches 0.8 when full: 5000 of 10000 gives 0.4, and
    // 12000, not yet cut, gives 0.96.
    surface.SetLocalPosition(Vector3(0.f, 0.8f * s / c, 0.f));
}

void OilTank::LayOffConstructionWorkers() {
    if (BuildingManager::Instance) BuildingManager::Instance->FireConstructionWorker();
}

void OilTank::Describe(TypeInfo<OilTank>& t) {
    using T = OilTank;
    t.Field("Damaged", &T::Damaged).Field("PrePlaced", &T::PrePlaced).Field("WaterReservoir", &T::WaterReservoir)
        .Field("OilStored", &T::OilStored).Field("WaterStored", &T::WaterStored)
        .Field("WaterMaxCapacity", &T::WaterMaxCapacity).Field("PlayerNear", &T::PlayerNear).Field("Range", &T::Range)
        .Field("WaterMesh", &T::WaterMesh).Field("ConnectedToWaterNetwork", &T::ConnectedToWaterNetwork);
    t.Method("WaterReservoirWaterLevelUpdate", &T::WaterReservoirWaterLevelUpdate)
        .Method("LayOffConstructionWorkers", &T::LayOffConstructionWorkers);
    t.Routine("MainTimer", &T::MainTimer);
}

REGISTER_COMPONENT(OilTank);
