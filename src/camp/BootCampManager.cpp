#include "camp/BootCampManager.h"

#include "platform/Describe.h"

BootCampManager* BootCampManager::Instance = nullptr;

void BootCampManager::OnCreate() { Instance = this; }

void BootCampManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BootCampManager::CheckBootCampProgress() {}

void BootCampManager::Describe(TypeInfo<BootCampManager>& t) {
    t.Field("ShootingRangeTargetsHit", &BootCampManager::ShootingRangeTargetsHit)
        .Field("ArtilleryRangeTargetsHit", &BootCampManager::ArtilleryRangeTargetsHit);
    t.Method("CheckBootCampProgress", &BootCampManager::CheckBootCampProgress);
}

REGISTER_COMPONENT(BootCampManager);
