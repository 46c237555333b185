#include "camp/HospitalManager.h"

#include "platform/Describe.h"

HospitalManager* HospitalManager::Instance = nullptr;

void HospitalManager::OnCreate() { Instance = this; }

void HospitalManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HospitalManager::Describe(TypeInfo<HospitalManager>& t) {
    t.Field("QuelmiraCityRespawnPos", &HospitalManager::QuelmiraCityRespawnPos)
        .Field("GaramantesRespawnPos", &HospitalManager::GaramantesRespawnPos);
}

REGISTER_COMPONENT(HospitalManager);
