#include "government/PoliceManager.h"

#include "platform/Describe.h"

PoliceManager* PoliceManager::Instance = nullptr;

void PoliceManager::OnCreate() { Instance = this; }

void PoliceManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PoliceManager::Describe(TypeInfo<PoliceManager>& t) {
    t.Field("PoliceOfficers", &PoliceManager::PoliceOfficers)
        .Field("PoliceOfficersDeployed", &PoliceManager::PoliceOfficersDeployed)
        .Field("ArrestedCitizens", &PoliceManager::ArrestedCitizens);
}

REGISTER_COMPONENT(PoliceManager);
