#include "rivals/RebelStrategyManager.h"

#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "nation/CityControl.h"
#include "rivals/ArmyNavi.h"
#include "platform/Describe.h"
#include "platform/World.h"
#include "vehicles/TankControl.h"

RebelStrategyManager* RebelStrategyManager::Instance = nullptr;

void ClearAwaySleepers(std::vector<Ref<SoldierMotor>>& sleepers) {
    DropMissing(sleepers);
    const float now = World::Current ? static_cast<float>(World::Current->Now()) : 0.f;
    std::erase_if(sleepers, [now](const Ref<SoldierMotor>& s) {
        if (now - s->TimeSpawned <= 30.f) return false;
        Destroy(&s->GetObject());
        return true;
    });
}

void RebelStrategyManager::OnCreate() { Instance = this; }

void RebelStrategyManager::OnStart() { StartRoutine("SleepersTimer"); }

void RebelStrategyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RebelStrategyManager::AddSimulatedRebelsToBarracks() {
    for (const Ref<ArmyBarracksControl>& ref : RebelBarracks)
        if (ArmyBarracksControl* barracks = ref.Get())
            if (barracks->SoldiersSimulated <= 6 && barracks->SoldierStationed.size() < 7) barracks->SoldiersSimulated += 2;
}

void RebelStrategyManager::AddSimulatedTanksToWorkshops() {
    for (const Ref<ArmyTankBarracksControl>& ref : RebelWorkshops)
        if (ArmyTankBarracksControl* workshop = ref.Get())
            if (workshop->TanksSimulated <= 1 && workshop->TanksStationed.size() < 2) workshop->TanksSimulated += 1;
}

Routine RebelStrategyManager::SleepersTimer() {
    for (;;) {
        co_await Wait(1.f);
        ClearAwaySleepers(RebelsDeployedDisabled);
    }
}

void RebelStrategyManager::Describe(TypeInfo<RebelStrategyManager>& t) {
    t.Field("RebelManpower", &RebelStrategyManager::RebelManpower)
        .Field("RebelCities", &RebelStrategyManager::RebelCities)
        .Field("PlayerNearCity", &RebelStrategyManager::PlayerNearCity)
        .Field("PlayerDistanceToCity", &RebelStrategyManager::PlayerDistanceToCity)
        .Field("RebelsDeployed", &RebelStrategyManager::RebelsDeployed)
        .Field("RebelsDeployedDisabled", &RebelStrategyManager::RebelsDeployedDisabled)
        .Field("BuildingsSeized", &RebelStrategyManager::BuildingsSeized)
        .Field("Camps", &RebelStrategyManager::Camps)
        .Field("ObjectivePrimary", &RebelStrategyManager::ObjectivePrimary)
        .Field("VehiclesDeployed", &RebelStrategyManager::VehiclesDeployed)
        .Field("VehiclesDeployedDisabled", &RebelStrategyManager::VehiclesDeployedDisabled)
        .Field("RebelBarracks", &RebelStrategyManager::RebelBarracks)
        .Field("RebelWorkshops", &RebelStrategyManager::RebelWorkshops)
        .Field("RebelArtilleryBases", &RebelStrategyManager::RebelArtilleryBases)
        .Field("RebelAirForceBases", &RebelStrategyManager::RebelAirForceBases)
        .Field("RebelArmies", &RebelStrategyManager::RebelArmies)
        .Field("MaxRebelVehiclesActive", &RebelStrategyManager::MaxRebelVehiclesActive)
        .Field("Rebel", &RebelStrategyManager::Rebel)
        .Field("RebelPrefabSet", &RebelStrategyManager::RebelPrefabSet);
    t.Method("AddSimulatedRebelsToBarracks", &RebelStrategyManager::AddSimulatedRebelsToBarracks)
        .Method("AddSimulatedTanksToWorkshops", &RebelStrategyManager::AddSimulatedTanksToWorkshops)
        .Method("SandstormAttackChance", &RebelStrategyManager::SandstormAttackChance)
        .Method("SandstormAttackStart", &RebelStrategyManager::SandstormAttackStart);
    t.Routine("SleepersTimer", &RebelStrategyManager::SleepersTimer);
}

REGISTER_COMPONENT(RebelStrategyManager);
