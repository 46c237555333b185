/*
 * Holds the one record of the active sled, which sleds reach through Instance. A destroyed manager
 * clears Instance only while it is still its own.
 */
#include "vehicles/SledManager.h"

#include "platform/Describe.h"
#include "vehicles/SledControl.h"

SledManager* SledManager::Instance = nullptr;

void SledManager::OnCreate() { Instance = this; }

void SledManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SledManager::Describe(TypeInfo<SledManager>& t) {
    t.Field("ActiveSled", &SledManager::ActiveSled)
        .Field("DogsFreeSled1", &SledManager::DogsFreeSled1)
        .Field("DogsAreFree", &SledManager::DogsAreFree);
}

REGISTER_COMPONENT(SledManager);
