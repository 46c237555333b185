/*
 * Binds the shared attack_planner steps to side 1. The component holds the state, such as
 * objectives and chances, and each planning method passes the component on, together with Table
 * wherever the step differs by side. OnStart sets off the main loop and two delayed chance
 * changes; the other steps wait to be called. The TransformPlayerToSector methods stand apart from
 * planning and only move the player.
 */
#include "front/ConfederacyStrategyManager.h"

#include "camp/CampManager.h"
#include "front/AttackPlanner.h"
#include "front/CampPlacement.h"
#include "front/UnionStrategyManager.h"

ConfederacyStrategyManager* ConfederacyStrategyManager::Instance = nullptr;

namespace {

// The constants that make the shared planner act for this side. In the text pairs the English
// wording comes first and the Russian second, so a new pair must keep that order.
const attack_planner::Side Table{
    .Number = 1, .DrawsFromUnionLists = true, .ChanceSector8 = 0.1f, .ChanceSector5 = 0.1f,
    .ChanceLog = "FIN ArmyATTACKFACTRO: ", .LowPriorityDrawsSector8 = 0, .LogsPlan = true,
    .ConfirmRussianAsHeadline = true, .CounterAttackReplacesPending = true,
    .Success = {"Axis assault successful \n", "Финский штурм успешен \n"},
    .Failure = {"Axis attack failed", "Финская атака не удалась"},
    .Begun = {"Axis attack has begun!", "Финская атака началась"},
    .BegunOther = {"Large enemy attack reported!", "сообщается о крупной атаке врага!"},
    .Counter = {"Finnish counter attack has begun!", "Финская контратака началась!"},
    .CounterOther = {"Enemy counter attack!", "Вражеская контратака!"}};

} // namespace

void ConfederacyStrategyManager::OnCreate() { Instance = this; }

void ConfederacyStrategyManager::OnStart() {
    StartRoutine("MainTimer");
    // Both calls are made by name, so the strings must match the names registered in Describe.
    // They fall due at the same moment and change different sectors.
    Invoke("DelayNaykkijarviArmyAttackChanceFactorChange", 2.f);
    Invoke("DelaySuomussalmiArmyAttackChanceFactorChange", 2.f);
}

void ConfederacyStrategyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The three timers receive the component without Table, so a difference between the sides cannot
// be put into them through the table alone.
Routine ConfederacyStrategyManager::MainTimer() { return attack_planner::MainTimer(*this); }

Routine ConfederacyStrategyManager::AttackTimer() { return attack_planner::AttackTimer(*this); }

Routine ConfederacyStrategyManager::RetreatTimer() { return attack_planner::RetreatTimer(*this); }

// The only step that is also handed the other side's planner. Its pointer is read at the moment of
// the call, not stored at start.
void ConfederacyStrategyManager::ArmyAttackPlan() { attack_planner::ArmyAttackPlan(*this, Table, UnionStrategyManager::Instance); }

void ConfederacyStrategyManager::SelectStronghold() { attack_planner::SelectStronghold(*this, Table); }

void ConfederacyStrategyManager::SetNewObjective() { attack_planner::SetNewObjective(*this, Table); }

void ConfederacyStrategyManager::PlayerArmyAttackPlan(Object& stronghold) { attack_planner::PlayerArmyAttackPlan(*this, Table, stronghold); }

void ConfederacyStrategyManager::ArmyCounterAttackPlan() { attack_planner::ArmyCounterAttackPlan(*this, Table); }

void ConfederacyStrategyManager::ArmyCounterAttack() { attack_planner::ArmyCounterAttack(*this, Table); }

void ConfederacyStrategyManager::AttackSuccessful() { attack_planner::AttackSuccessful(*this, Table); }

void ConfederacyStrategyManager::StopAttackAndRetreat() { attack_planner::StopAttackAndRetreat(*this, Table); }

// The sector is fixed by the last argument: 8 here and 5 in the next method, the two sectors for
// which Table carries a chance.
void ConfederacyStrategyManager::DelayNaykkijarviArmyAttackChanceFactorChange() { attack_planner::SectorChanceChange(*this, Table, 8); }

void ConfederacyStrategyManager::DelaySuomussalmiArmyAttackChanceFactorChange() { attack_planner::SectorChanceChange(*this, Table, 5); }

// These three differ only in the camp list they pass. Without a CampManager the player stays where
// he is.
void ConfederacyStrategyManager::TransformPlayerToSector3() {
    if (CampManager::Instance) PlacePlayerAtFirstCamp(CampManager::Instance->ConfederateCampsSector3);
}

void ConfederacyStrategyManager::TransformPlayerToSector4() {
    if (CampManager::Instance) PlacePlayerAtFirstCamp(CampManager::Instance->ConfederateCampsSector4);
}

void ConfederacyStrategyManager::TransformPlayerToSector5() {
    if (CampManager::Instance) PlacePlayerAtFirstCamp(CampManager::Instance->ConfederateCampsSector5);
}

void ConfederacyStrategyManager::Describe(TypeInfo<ConfederacyStrategyManager>& t) {
    // The entries shared by both planners come from DescribeCommon; those below are added for this
    // class.
    attack_planner::DescribeCommon(t);
    t.Field("OrderGivenThisFrame", &ConfederacyStrategyManager::OrderGivenThisFrame);
    t.Method("TransformPlayerToSector3", &ConfederacyStrategyManager::TransformPlayerToSector3)
        .Method("TransformPlayerToSector4", &ConfederacyStrategyManager::TransformPlayerToSector4)
        .Method("TransformPlayerToSector5", &ConfederacyStrategyManager::TransformPlayerToSector5)
        .Method("DelayNaykkijarviArmyAttackChanceFactorChange", &ConfederacyStrategyManager::DelayNaykkijarviArmyAttackChanceFactorChange)
        .Method("DelaySuomussalmiArmyAttackChanceFactorChange", &ConfederacyStrategyManager::DelaySuomussalmiArmyAttackChanceFactorChange);
}

REGISTER_COMPONENT(ConfederacyStrategyManager);
