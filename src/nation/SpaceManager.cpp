#include "nation/SpaceManager.h"

#include "platform/Describe.h"

SpaceManager* SpaceManager::Instance = nullptr;

void SpaceManager::OnCreate() { Instance = this; }

void SpaceManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SpaceManager::Describe(TypeInfo<SpaceManager>& t) { t.Field("SoyuzRocket", &SpaceManager::SoyuzRocket); }

REGISTER_COMPONENT(SpaceManager);
