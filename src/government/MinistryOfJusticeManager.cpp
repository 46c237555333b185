#include "government/MinistryOfJusticeManager.h"

#include "platform/Describe.h"

MinistryOfJusticeManager* MinistryOfJusticeManager::Instance = nullptr;

void MinistryOfJusticeManager::OnCreate() { Instance = this; }

void MinistryOfJusticeManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MinistryOfJusticeManager::Describe(TypeInfo<MinistryOfJusticeManager>& t) {
    t.Field("Curfew", &MinistryOfJusticeManager::Curfew);
}

REGISTER_COMPONENT(MinistryOfJusticeManager);
