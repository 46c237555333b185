#include "nation/NuclearManager.h"

#include "platform/Describe.h"

NuclearManager* NuclearManager::Instance = nullptr;

void NuclearManager::OnCreate() { Instance = this; }

void NuclearManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NuclearManager::Describe(TypeInfo<NuclearManager>& t) {
    t.Field("NuclearWarheadsReady", &NuclearManager::NuclearWarheadsReady);
}

REGISTER_COMPONENT(NuclearManager);
