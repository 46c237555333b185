#include "government/SlaveManager.h"

#include "platform/Describe.h"

SlaveManager* SlaveManager::Instance = nullptr;

void SlaveManager::OnCreate() { Instance = this; }

void SlaveManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SlaveManager::Describe(TypeInfo<SlaveManager>& t) {
    t.Field("ActiveSlave", &SlaveManager::ActiveSlave).Field("SlavesFollowing", &SlaveManager::SlavesFollowing);
}

REGISTER_COMPONENT(SlaveManager);
