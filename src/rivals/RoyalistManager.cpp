#include "rivals/RoyalistManager.h"

#include "infantry/SoldierMotor.h"
#include "nation/CityControl.h"
#include "platform/Describe.h"
#include "rivals/ArmyNavi.h"
#include "rivals/RebelStrategyManager.h"
#include "vehicles/TankControl.h"

RoyalistManager* RoyalistManager::Instance = nullptr;

void RoyalistManager::OnCreate() { Instance = this; }

void RoyalistManager::OnStart() { StartRoutine("SleepersTimer"); }

void RoyalistManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine RoyalistManager::SleepersTimer() {
    for (;;) {
        co_await Wait(1.f);
        ClearAwaySleepers(SoldiersDeployedDisabled);
    }
}

void RoyalistManager::Describe(TypeInfo<RoyalistManager>& t) {
    t.Field("Cities", &RoyalistManager::Cities).NoNullItems()
        .Field("PlayerNearCity", &RoyalistManager::PlayerNearCity)
        .Field("PlayerDistanceToCity", &RoyalistManager::PlayerDistanceToCity)
        .Field("SoldierMG_ROY", &RoyalistManager::SoldierMG_ROY)
        .Field("SoldierRPG7_ROY", &RoyalistManager::SoldierRPG7_ROY)
        .Field("SoldierSniper_ROY", &RoyalistManager::SoldierSniper_ROY)
        .Field("SoldiersDeployedDisabled", &RoyalistManager::SoldiersDeployedDisabled)
        .Field("VehiclesDeployedDisabled", &RoyalistManager::VehiclesDeployedDisabled)
        .Field("LightVehicleArmyConvoys", &RoyalistManager::LightVehicleArmyConvoys);
    t.Routine("SleepersTimer", &RoyalistManager::SleepersTimer);
}

REGISTER_COMPONENT(RoyalistManager);
