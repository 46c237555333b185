#include "camp/BuildManager.h"

#include "platform/Describe.h"

BuildManager* BuildManager::Instance = nullptr;

void BuildManager::OnCreate() { Instance = this; }

void BuildManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuildManager::Describe(TypeInfo<BuildManager>& t) {
    t.Field("CampFire", &BuildManager::CampFire)
        .Field("PanzerfaustRocket60", &BuildManager::PanzerfaustRocket60)
        .Field("PanzerschreckRocket", &BuildManager::PanzerschreckRocket)
        .Field("SA7Missile", &BuildManager::SA7Missile)
        .Field("PzB39", &BuildManager::PzB39)
        .Field("PTRD41", &BuildManager::PTRD41);
}

REGISTER_COMPONENT(BuildManager);
