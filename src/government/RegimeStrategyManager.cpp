#include "government/RegimeStrategyManager.h"

#include "platform/Describe.h"

RegimeStrategyManager* RegimeStrategyManager::Instance = nullptr;

void RegimeStrategyManager::OnCreate() { Instance = this; }

void RegimeStrategyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RegimeStrategyManager::Describe(TypeInfo<RegimeStrategyManager>& t) {
    t.Field("MapTargetPos", &RegimeStrategyManager::MapTargetPos)
        .Field("SoldiersDeployedInRegions", &RegimeStrategyManager::SoldiersDeployedInRegions)
        .Field("SoldiersDeployedReg0", &RegimeStrategyManager::SoldiersDeployedReg0)
        .Field("SoldiersDeployedReg1", &RegimeStrategyManager::SoldiersDeployedReg1)
        .Field("SoldiersDeployedReg2", &RegimeStrategyManager::SoldiersDeployedReg2)
        .Field("SoldiersDeployedTotal", &RegimeStrategyManager::SoldiersDeployedTotal);
}

REGISTER_COMPONENT(RegimeStrategyManager);
