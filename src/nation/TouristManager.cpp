#include "nation/TouristManager.h"

#include "platform/Describe.h"

TouristManager* TouristManager::Instance = nullptr;

void TouristManager::OnCreate() { Instance = this; }

void TouristManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TouristManager::Describe(TypeInfo<TouristManager>& t) {
    t.Field("TouristKilledTotal", &TouristManager::TouristKilledTotal);
}

REGISTER_COMPONENT(TouristManager);
