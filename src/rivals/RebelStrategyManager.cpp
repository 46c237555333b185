#include "rivals/RebelStrategyManager.h"

#include "government/ArmyBarracksControl.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "nation/CityControl.h"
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
        .Field("RebelBarracks", &RebelStrategyManager::RebelBarracks);
    t.Routine("SleepersTimer", &RebelStrategyManager::SleepersTimer);
}

REGISTER_COMPONENT(RebelStrategyManager);
