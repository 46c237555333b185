/*
 * Keeps the national water total by summing the listed reservoirs on a one-second timer. Orders
 * for the rig are passed on to the oil manager, so they do nothing while there is none. The
 * instance is published at creation, before the timer starts.
 */
#include "nation/WaterManager.h"

#include "nation/OilManager.h"
#include "nation/OilPipelineManifold.h"
#include "nation/OilPumpingStation.h"
#include "nation/OilTank.h"
#include "nation/OilWell.h"
#include "platform/Describe.h"

WaterManager* WaterManager::Instance = nullptr;

void WaterManager::OnCreate() { Instance = this; }

void WaterManager::OnDestroy() {
    // A newer manager may have taken the slot already; the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void WaterManager::OnStart() { StartRoutine("MainTimer"); }

Routine WaterManager::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        WaterStoredTotalUpdate();
    }
}

void WaterManager::WaterStoredTotalUpdate() {
    float total = 0.f;
    // The sum starts from zero and skips empty references: reservoirs holding 200 and 50 with an
    // empty entry between them give 250.
    for (auto it = WaterTanks.rbegin(); it != WaterTanks.rend(); ++it)
        if (*it) total += (*it)->WaterStored;
    WaterStoredTotal = total;
}

void WaterManager::BuildWaterWellPumpJackAtRig() {
    if (OilManager::Instance) OilManager::Instance->PumpJackAtRig(WaterWellPumpJackPrefab, true, WaterWellPumpJack);
}

void WaterManager::DrillDeeperWater() {
    if (OilManager::Instance) OilManager::Instance->ResumeDrillingAtRig(true);
}

void WaterManager::Describe(TypeInfo<WaterManager>& t) {
    using M = WaterManager;
    t.Field("WaterWellPumpJackPrefab", &M::WaterWellPumpJackPrefab)
        .Field("WaterFlowRateToAllTanks", &M::WaterFlowRateToAllTanks)
        .Field("WaterProductionLifetime", &M::WaterProductionLifetime).Field("WaterStoredTotal", &M::WaterStoredTotal)
        .Field("WaterReserves", &M::WaterReserves).Field("WaterWellPumpJack", &M::WaterWellPumpJack)
        .Field("WaterWells", &M::WaterWells).Field("WaterTanks", &M::WaterTanks)
        .Field("WaterPipelineManifolds", &M::WaterPipelineManifolds)
        .Field("WaterPumpingStations", &M::WaterPumpingStations);
    t.Method("WaterStoredTotalUpdate", &M::WaterStoredTotalUpdate)
        .Method("BuildWaterWellPumpJackAtRig", &M::BuildWaterWellPumpJackAtRig)
        .Method("DrillDeeperWater", &M::DrillDeeperWater);
    // StartRoutine looks for this name, so the two strings must stay the same.
    t.Routine("MainTimer", &M::MainTimer);
}

REGISTER_COMPONENT(WaterManager);
