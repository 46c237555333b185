#include "government/MinistryOfWarManager.h"

#include "platform/Describe.h"

MinistryOfWarManager* MinistryOfWarManager::Instance = nullptr;

void MinistryOfWarManager::OnCreate() { Instance = this; }

void MinistryOfWarManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MinistryOfWarManager::Describe(TypeInfo<MinistryOfWarManager>& t) {
    t.Field("NationalMilitia", &MinistryOfWarManager::NationalMilitia);
}

REGISTER_COMPONENT(MinistryOfWarManager);
