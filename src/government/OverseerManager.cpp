/*
 * Publishes the current manager through a shared pointer, cleared only by the object it names, and
 * exposes the coercion level by name.
 */
#include "government/OverseerManager.h"

#include "platform/Describe.h"

OverseerManager* OverseerManager::Instance = nullptr;

void OverseerManager::OnCreate() { Instance = this; }

void OverseerManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void OverseerManager::Describe(TypeInfo<OverseerManager>& t) {
    t.Field("CoercionLevel", &OverseerManager::CoercionLevel);
}

REGISTER_COMPONENT(OverseerManager);
