#include "vehicles/TankManager.h"

#include "platform/Describe.h"
#include "player/PlayerMotor.h"
#include "vehicles/TankMotor.h"

TankManager* TankManager::Instance = nullptr;

void TankManager::OnCreate() { Instance = this; }

void TankManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TankManager::ExitTank() {
    if (ActiveTank)
        if (auto* motor = ActiveTank->GetComponentInChildren<TankMotor>(true)) motor->PlayerDriving = false;
    if (PlayerMotor* player = PlayerMotor::Instance) {
        player->DrivingTank = false;
        player->Mounted = false;
    }
    // ... setting the player down beside the vehicle comes with getting in (EnterTank).
}

void TankManager::Describe(TypeInfo<TankManager>& t) {
    t.Field("ActiveTank", &TankManager::ActiveTank)
        .Field("TanksNear", &TankManager::TanksNear)
        .Field("TanksFollowing", &TankManager::TanksFollowing);
    t.Method("ExitTank", &TankManager::ExitTank);
}

REGISTER_COMPONENT(TankManager);
