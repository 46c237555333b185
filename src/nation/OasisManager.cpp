/*
 * Publishes the live component through Instance while it exists and exposes the oasis list by name
 * for scene data.
 */
#include "nation/OasisManager.h"

#include "platform/Describe.h"

OasisManager* OasisManager::Instance = nullptr;

void OasisManager::OnCreate() { Instance = this; }

void OasisManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void OasisManager::Describe(TypeInfo<OasisManager>& t) { t.Field("Oasis", &OasisManager::Oasis); }

REGISTER_COMPONENT(OasisManager);
