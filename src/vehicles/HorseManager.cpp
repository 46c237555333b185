#include "vehicles/HorseManager.h"

#include "platform/Describe.h"

HorseManager* HorseManager::Instance = nullptr;

void HorseManager::OnCreate() { Instance = this; }

void HorseManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HorseManager::Describe(TypeInfo<HorseManager>& t) {
    t.Field("Activehorse", &HorseManager::Activehorse)
        .Field("Horse", &HorseManager::Horse)
        .Field("CavalryHorse", &HorseManager::CavalryHorse)
        .Field("HorseT1", &HorseManager::HorseT1);
}

REGISTER_COMPONENT(HorseManager);
