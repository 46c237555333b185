#include "vehicles/TankManager.h"

#include "platform/Describe.h"

TankManager* TankManager::Instance = nullptr;

void TankManager::OnCreate() { Instance = this; }

void TankManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TankManager::Describe(TypeInfo<TankManager>& t) {
    t.Field("ActiveTank", &TankManager::ActiveTank)
        .Field("TanksNear", &TankManager::TanksNear)
        .Field("TanksFollowing", &TankManager::TanksFollowing);
}

REGISTER_COMPONENT(TankManager);
