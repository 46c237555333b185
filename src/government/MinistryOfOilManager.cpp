#include "government/MinistryOfOilManager.h"

#include "platform/Describe.h"

MinistryOfOilManager* MinistryOfOilManager::Instance = nullptr;

void MinistryOfOilManager::OnCreate() { Instance = this; }

void MinistryOfOilManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MinistryOfOilManager::Describe(TypeInfo<MinistryOfOilManager>& t) {
    t.Field("ProducedLifetimeTotal", &MinistryOfOilManager::ProducedLifetimeTotal)
        .Field("PipelineLengthTotal", &MinistryOfOilManager::PipelineLengthTotal);
}

REGISTER_COMPONENT(MinistryOfOilManager);
