#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class OilPipelineManifold;
class OilPumpingStation;
class OilTank;
class OilWell;

// The water twin of the oil registry: water wells, reservoirs, manifolds and stations, and the
// national water total, recounted from the reservoirs every second.
class WaterManager : public Component {
public:
    static WaterManager* Instance;

    TemplateRef WaterWellPumpJackPrefab;
    float WaterFlowRateToAllTanks = 0.f, WaterProductionLifetime = 0.f;   // not used
    float WaterStoredTotal = 0.f;
    float WaterReserves = 0.f;
    ObjectRef WaterWellPumpJack;
    std::vector<Ref<OilWell>> WaterWells;      // in the order they registered
    std::vector<Ref<OilTank>> WaterTanks;
    std::vector<Ref<OilPipelineManifold>> WaterPipelineManifolds;   // in the order they started
    std::vector<Ref<OilPumpingStation>> WaterPumpingStations;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void WaterStoredTotalUpdate();
    void BuildWaterWellPumpJackAtRig();
    void DrillDeeperWater();

    Routine MainTimer();

    static void Describe(TypeInfo<WaterManager>& t);
};
