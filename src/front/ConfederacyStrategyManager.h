#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class Object;

// The attack planner of side 1 (the Finnish side): on a timer and by chance it picks one of the enemy's
// strongholds in the active sector, announces it, makes it the side's objective a minute later,
// ends the attack on its capture or gives it up after three minutes or so, and counter-attacks a
// point just lost. It moves nobody: the side's brains poll ObjectivePrimary and InRetreat. The other
// side's planner runs the same steps with the differences of its own table.
class ConfederacyStrategyManager : public Component {
public:
    static ConfederacyStrategyManager* Instance;

    ObjectRef ObjectivePrimary;                // the stronghold attacked now
    ObjectRef ObjectiveSecondary;              // the flag-bearer or officer who called for cavalry
    ObjectRef ObjectivePlanned;                // chosen for the coming attack
    ObjectRef TransferToNewSectorStronghold;
    ObjectRef StrongholdLost;                  // the side's point just taken by the enemy, to win back
    bool InRetreat = false;
    int strongholdnr = 0;
    ObjectRef NavyObjectivePrimary;
    float ArmyAttackChanceFactor = 0.03f;      // chance per pass of MainTimer
    float NavalMapAttackChanceFactor = 0.03f;
    float SectorTransferChanceFactor = 0.01f;
    float ReportToHqChanceFactor = 0.0025f;
    float AttackDuration = 0.f;                // seconds counted by AttackTimer
    float RetreatDuration = 0.f;               // seconds counted by RetreatTimer
    bool OrderGivenThisFrame = false;
    int StrongholdSelectAttempts = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();                       // every 6 to 8 s: maybe plan an attack
    Routine AttackTimer();                     // while the player holds the attack order
    Routine RetreatTimer();

    void ArmyAttackPlan();
    void SelectStronghold();
    void SetNewObjective();
    // The player picked a stronghold on the map: it becomes the objective 30 s later.
    void PlayerArmyAttackPlan(Object& stronghold);
    void ArmyCounterAttackPlan();              // StrongholdLost is set by the capture beforehand
    void ArmyCounterAttack();
    void AttackSuccessful();                   // ObjectivePrimary has just been taken
    void StopAttackAndRetreat();               // the attack's give-up
    void DelayNaykkijarviArmyAttackChanceFactorChange();
    void DelaySuomussalmiArmyAttackChanceFactorChange();

    // The player beside the first camp of this side in sector 3, 4 or 5.
    void TransformPlayerToSector3();
    void TransformPlayerToSector4();
    void TransformPlayerToSector5();

    static void Describe(TypeInfo<ConfederacyStrategyManager>& t);
};
