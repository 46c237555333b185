#pragma once
#include "platform/Component.h"

// The attack planner of side 2 (the Soviet side): its objective, its cavalry's rally point and whether the attack
// has been called off. Choosing objectives is the campaign front's.
class UnionStrategyManager : public Component {
public:
    static UnionStrategyManager* Instance;

    ObjectRef ObjectivePrimary;                // the current attack objective; none between attacks
    ObjectRef ObjectiveSecondary;              // where the cavalry rallies
    bool InRetreat = false;
    ObjectRef StrongholdLost;                  // the side's point just taken by the enemy, to win back

    void OnCreate() override;
    void OnDestroy() override;

    // The capture of the point that is ObjectivePrimary: the attack ends.
    void AttackSuccessful();
    // The enemy has just taken StrongholdLost: plan winning it back.
    void ArmyCounterAttackPlan();

    static void Describe(TypeInfo<UnionStrategyManager>& t);
};
