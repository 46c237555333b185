#include "front/UnionStrategyManager.h"

#include "platform/Describe.h"

UnionStrategyManager* UnionStrategyManager::Instance = nullptr;

void UnionStrategyManager::OnCreate() { Instance = this; }

void UnionStrategyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UnionStrategyManager::AttackSuccessful() {
    ObjectivePrimary = nullptr;
    // ... the success headline, the order's reset, the attack timer and the bugle come with the
    // planner's own work.
}

void UnionStrategyManager::ArmyCounterAttackPlan() {
    // ... arming the counter-attack on StrongholdLost comes with the planner's own work.
}

void UnionStrategyManager::Describe(TypeInfo<UnionStrategyManager>& t) {
    t.Field("ObjectivePrimary", &UnionStrategyManager::ObjectivePrimary)
        .Field("ObjectiveSecondary", &UnionStrategyManager::ObjectiveSecondary)
        .Field("InRetreat", &UnionStrategyManager::InRetreat)
        .Field("StrongholdLost", &UnionStrategyManager::StrongholdLost);
    t.Method("AttackSuccessful", &UnionStrategyManager::AttackSuccessful)
        .Method("ArmyCounterAttackPlan", &UnionStrategyManager::ArmyCounterAttackPlan);
}

REGISTER_COMPONENT(UnionStrategyManager);
