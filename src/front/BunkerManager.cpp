#include "front/BunkerManager.h"

#include "front/BunkerControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"

BunkerManager* BunkerManager::Instance = nullptr;

void BunkerManager::OnCreate() { Instance = this; }

void BunkerManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BunkerManager::TroopsLeaveFleeBunker(Object& bunker) {
    BunkerControl* control = bunker.GetComponent<BunkerControl>();
    if (!control || control->EntryWaypoints.empty() || !control->EntryWaypoints.front()) return;
    const Vector3 entrance = control->EntryWaypoints.front()->GetTransform().Position();
    for (std::size_t i = 1; i < control->SoldiersInBunkers.size(); ++i) {
        Object* soldier = control->SoldiersInBunkers[i].Get();
        if (!soldier) continue;
        if (Rigidbody* body = soldier->GetComponent<Rigidbody>()) body->Teleport(entrance, soldier->GetTransform().Rotation());
        else soldier->GetTransform().SetPosition(entrance);
        if (SoldierMotor* motor = soldier->GetComponent<SoldierMotor>()) motor->InBunker = false;
    }
}

void BunkerManager::Describe(TypeInfo<BunkerManager>& t) { t.Field("ActiveBunker", &BunkerManager::ActiveBunker); }

REGISTER_COMPONENT(BunkerManager);
