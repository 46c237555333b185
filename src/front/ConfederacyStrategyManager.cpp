#include "front/ConfederacyStrategyManager.h"

#include "platform/Describe.h"

ConfederacyStrategyManager* ConfederacyStrategyManager::Instance = nullptr;

void ConfederacyStrategyManager::OnCreate() { Instance = this; }

void ConfederacyStrategyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ConfederacyStrategyManager::AttackSuccessful() {
    ObjectivePrimary = nullptr;
    // ... the success headline, the order's reset, the attack timer and the bugle come with the
    // planner's own work.
}

void ConfederacyStrategyManager::ArmyCounterAttackPlan() {
    // ... arming the counter-attack on StrongholdLost comes with the planner's own work.
}

void ConfederacyStrategyManager::Describe(TypeInfo<ConfederacyStrategyManager>& t) {
    t.Field("ObjectivePrimary", &ConfederacyStrategyManager::ObjectivePrimary)
        .Field("ObjectiveSecondary", &ConfederacyStrategyManager::ObjectiveSecondary)
        .Field("InRetreat", &ConfederacyStrategyManager::InRetreat)
        .Field("StrongholdLost", &ConfederacyStrategyManager::StrongholdLost);
    t.Method("AttackSuccessful", &ConfederacyStrategyManager::AttackSuccessful)
        .Method("ArmyCounterAttackPlan", &ConfederacyStrategyManager::ArmyCounterAttackPlan);
}

REGISTER_COMPONENT(ConfederacyStrategyManager);
