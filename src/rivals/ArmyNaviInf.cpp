#include "rivals/ArmyNaviInf.h"

#include <algorithm>

#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"

namespace {

constexpr float HomeActivationRange = 125.f;

} // namespace

void ArmyNaviInf::OnStart() {
    if (Faction != 2) return;
    ActivationRange = HomeActivationRange;
    ForcesSpawned = true;
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (!regime) return;
    auto& groups = regime->InfantryArmyGroups;
    if (std::find(groups.begin(), groups.end(), this) == groups.end()) groups.emplace_back(this);
}

// A group gone from the scene is gone from the nation's list too.
void ArmyNaviInf::OnDestroy() {
    if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) std::erase(regime->InfantryArmyGroups, this);
}

void ArmyNaviInf::Describe(TypeInfo<ArmyNaviInf>& t) {
    t.Field("Faction", &ArmyNaviInf::Faction)
        .Field("ActivationRange", &ArmyNaviInf::ActivationRange)
        .Field("ForcesSpawned", &ArmyNaviInf::ForcesSpawned)
        .Field("SoldiersInArmyGroup", &ArmyNaviInf::SoldiersInArmyGroup)
        .Field("SoldiersInArmyGroupSpawned", &ArmyNaviInf::SoldiersInArmyGroupSpawned)
        .Field("PlayerSetArmyGroupTarget", &ArmyNaviInf::PlayerSetArmyGroupTarget)
        .Field("PlayerArmyGroupTargetSet", &ArmyNaviInf::PlayerArmyGroupTargetSet);
}

REGISTER_COMPONENT(ArmyNaviInf);
