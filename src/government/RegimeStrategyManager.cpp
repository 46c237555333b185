#include "government/RegimeStrategyManager.h"

#include "government/ArmyBarracksControl.h"
#include "government/NationalBankManager.h"
#include "government/RegimeManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/StrategicResourceControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviInf.h"
#include "squad/SoldierManager.h"

RegimeStrategyManager* RegimeStrategyManager::Instance = nullptr;

void RegimeStrategyManager::OnCreate() { Instance = this; }

void RegimeStrategyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RegimeStrategyManager::StrategicResourceProduction() {
    NationalBankManager* bank = NationalBankManager::Instance;
    for (std::size_t i = StrategicResourcesControlled.size(); i-- > 0;) {
        const StrategicResourceControl* site = StrategicResourcesControlled[i].Get();
        if (!site) continue;
        float* income = site->Mine() ? &StrategicMiningIncome
                        : site->HydroElectricDam ? &StrategicDamIncome
                        : site->SuazCanal ? &StrategicSuazIncome : nullptr;
        if (!income) continue;
        if (bank) bank->Dinars += site->DinarsProduction;
        *income += site->DinarsProduction;
    }
}

ArmyNaviInf* RegimeStrategyManager::SpawnInfantryArmyGroup(Vector3 /*position*/) {
    const RegimeManager* templates = RegimeManager::Instance;
    if (!templates || !templates->InfantryArmyGroup) return nullptr;
    const Vector3 at = PlayerMotor::Player ? PlayerMotor::Player->GetTransform().Position() : Vector3(0.f);
    Object* created = Instantiate(templates->InfantryArmyGroup, at, Quaternion(1.f, 0.f, 0.f, 0.f));
    InfantryArmyGroup = created;
    ArmyNaviInf* group = created ? created->GetComponent<ArmyNaviInf>() : nullptr;
    if (group) InfantryArmyGroups.emplace_back(group);
    return group;
}

void RegimeStrategyManager::FormInfantryArmyGroup(Vector3 position) {
    ArmyNaviInf* group = SpawnInfantryArmyGroup(position);
    if (!group) return;
    group->PlayerSetArmyGroupTarget = position;
    group->PlayerArmyGroupTargetSet = true;
    SoldierManager* squad = SoldierManager::Instance;
    if (!squad) return;
    std::vector<ObjectRef>& followers = squad->SoldiersFollowing;
    // Walked from the last follower to the first, so the group's lead is the last to have joined him.
    for (std::size_t i = followers.size(); i-- > 0;) {
        Object* man = followers[i].Get();
        if (!man || man->DestroyPending()) {
            followers.erase(followers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (SoldierMotor* body = man->GetComponent<SoldierMotor>()) {
            group->SoldiersInArmyGroup.emplace_back(body);
            group->SoldiersInArmyGroupSpawned.emplace_back(body);
        }
    }
}

void RegimeStrategyManager::SoldierGarrisonDeathSimulated(int amount, int region) {
    if (region < 0 || region >= static_cast<int>(SoldiersGarrisonsInRegions.size())) return;
    SoldiersGarrisonsInRegions[region] -= amount;
}

void RegimeStrategyManager::Describe(TypeInfo<RegimeStrategyManager>& t) {
    t.Field("MapTargetPos", &RegimeStrategyManager::MapTargetPos)
        .Field("SoldiersDeployedInRegions", &RegimeStrategyManager::SoldiersDeployedInRegions)
        .Field("AircraftsDeployedInRegions", &RegimeStrategyManager::AircraftsDeployedInRegions)
        .Field("SoldiersDeployedReg0", &RegimeStrategyManager::SoldiersDeployedReg0)
        .Field("SoldiersDeployedReg1", &RegimeStrategyManager::SoldiersDeployedReg1)
        .Field("SoldiersDeployedReg2", &RegimeStrategyManager::SoldiersDeployedReg2)
        .Field("SoldiersDeployedTotal", &RegimeStrategyManager::SoldiersDeployedTotal)
        .Field("SoldiersDrafted", &RegimeStrategyManager::SoldiersDrafted)
        .Field("ArmyBarracks", &RegimeStrategyManager::ArmyBarracks)
        .Field("SoldiersGarrisonsInRegions", &RegimeStrategyManager::SoldiersGarrisonsInRegions)
        .Field("TanksDeployedInRegions", &RegimeStrategyManager::TanksDeployedInRegions)
        .Field("LightVehiclesDeployedInRegions", &RegimeStrategyManager::LightVehiclesDeployedInRegions)
        .Field("ObjectivePrimary", &RegimeStrategyManager::ObjectivePrimary)
        .Field("InfantryArmyGroups", &RegimeStrategyManager::InfantryArmyGroups)
        .Field("LightVehicleArmyConvoys", &RegimeStrategyManager::LightVehicleArmyConvoys)
        .Field("InfantryArmyGroup", &RegimeStrategyManager::InfantryArmyGroup)
        .Field("StrategicResourcesControlled", &RegimeStrategyManager::StrategicResourcesControlled)
        .Field("StrategicMiningIncome", &RegimeStrategyManager::StrategicMiningIncome)
        .Field("StrategicDamIncome", &RegimeStrategyManager::StrategicDamIncome)
        .Field("StrategicSuazIncome", &RegimeStrategyManager::StrategicSuazIncome);
    t.Method("StrategicResourceProduction", &RegimeStrategyManager::StrategicResourceProduction);
}

REGISTER_COMPONENT(RegimeStrategyManager);
