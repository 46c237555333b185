/*
 * Runs the attacks of side 2 by passing each step to the shared attack_planner functions, with
 * this component as the state they work on and Table as the settings for this side. OnStart begins
 * the main loop and, two seconds later, the chance changes for sectors 8 and 5. The planning
 * methods add no logic of their own, so a change of behaviour belongs in the planner or in Table.
 * The three TransformPlayerTo methods stand apart from the attacks and work from the camp lists of
 * CampManager.
 */
#include "front/UnionStrategyManager.h"

#include "camp/CampManager.h"
#include "front/AttackPlanner.h"
#include "front/CampPlacement.h"
#include "front/ConfederacyStrategyManager.h"

UnionStrategyManager* UnionStrategyManager::Instance = nullptr;

namespace {

// One constant set of values handed to nearly every planner call below; the three timers go
// without it. Sector 8 has the chance 0.03 and sector 5 the higher 0.05. Each message pairs an
// English text with its Russian one, so both have to be edited together.
const attack_planner::Side Table{
    .Number = 2, .DrawsFromUnionLists = false, .ChanceSector8 = 0.03f, .ChanceSector5 = 0.05f,
    .ChanceLog = "RUS ArmyATTACKFACTRO: ", .LowPriorityDrawsSector8 = 50, .LogsPlan = false,
    .ConfirmRussianAsHeadline = false, .CounterAttackReplacesPending = false,
    .Success = {"Soviet assault successful \n", "Советский штурм успешен \n"},
    .Failure = {"Soviet attack failed", "Советская атака не удалась"},
    .Begun = {"Soviet attack has begun!", "Советская атака началась!"},
    .BegunOther = {"Large enemy attack reported!", "Сообщается о крупной атаке!"},
    .Counter = {"Soviet counter attack has begun!", "Советская контратака началась!"},
    .CounterOther = {"Enemy counter attack!", "Контратака противника!"}};

} // namespace

void UnionStrategyManager::OnCreate() { Instance = this; }

void UnionStrategyManager::OnStart() {
    StartRoutine("MainTimer");
    // Both calls are looked up by text, so these strings must stay equal to the names given in
    // Describe.
    Invoke("NaykkijarviArmyAttackChanceFactorChange", 2.f);
    Invoke("SuomussalmiArmyAttackChanceFactorChange", 2.f);
}

void UnionStrategyManager::OnDestroy() {
    // A newer manager may have taken over Instance in OnCreate; the destruction of an older one
    // must not clear it.
    if (Instance == this) Instance = nullptr;
}

Routine UnionStrategyManager::MainTimer() { return attack_planner::MainTimer(*this); }

Routine UnionStrategyManager::AttackTimer() { return attack_planner::AttackTimer(*this); }

Routine UnionStrategyManager::RetreatTimer() { return attack_planner::RetreatTimer(*this); }

// The opposing manager is read afresh at each call rather than kept. This is the only forward here
// that passes it.
void UnionStrategyManager::ArmyAttackPlan() { attack_planner::ArmyAttackPlan(*this, Table, ConfederacyStrategyManager::Instance); }

void UnionStrategyManager::SelectStronghold() { attack_planner::SelectStronghold(*this, Table); }

void UnionStrategyManager::SetNewObjective() { attack_planner::SetNewObjective(*this, Table); }

void UnionStrategyManager::PlayerArmyAttackPlan(Object& stronghold) { attack_planner::PlayerArmyAttackPlan(*this, Table, stronghold); }

void UnionStrategyManager::ArmyCounterAttackPlan() { attack_planner::ArmyCounterAttackPlan(*this, Table); }

void UnionStrategyManager::ArmyCounterAttack() { attack_planner::ArmyCounterAttack(*this, Table); }

void UnionStrategyManager::AttackSuccessful() { attack_planner::AttackSuccessful(*this, Table); }

void UnionStrategyManager::StopAttackAndRetreat() { attack_planner::StopAttackAndRetreat(*this, Table); }

// The last argument is the sector number and has to match the sector whose chance Table holds: 8
// here, 5 in the method below.
void UnionStrategyManager::NaykkijarviArmyAttackChanceFactorChange() { attack_planner::SectorChanceChange(*this, Table, 8); }

void UnionStrategyManager::SuomussalmiArmyAttackChanceFactorChange() { attack_planner::SectorChanceChange(*this, Table, 5); }

void UnionStrategyManager::TransformPlayerToSector3() {
    // Without a CampManager the player stays where he is; the sector 4 and 5 versions do the same
    // with their own lists.
    if (CampManager::Instance) PlacePlayerAtFirstCamp(CampManager::Instance->UnionCampsSector3);
}

void UnionStrategyManager::TransformPlayerToSector4() {
    if (CampManager::Instance) PlacePlayerAtFirstCamp(CampManager::Instance->UnionCampsSector4);
}

void UnionStrategyManager::TransformPlayerToSector5() {
    if (CampManager::Instance) PlacePlayerAtFirstCamp(CampManager::Instance->UnionCampsSector5);
}

void UnionStrategyManager::Describe(TypeInfo<UnionStrategyManager>& t) {
    attack_planner::DescribeCommon(t);
    t.Field("ArtillerySupportRequestPosition", &UnionStrategyManager::ArtillerySupportRequestPosition)
        .Field("AirSupportRequestPosition", &UnionStrategyManager::AirSupportRequestPosition)
        .Field("NavyWaypointPrimary", &UnionStrategyManager::NavyWaypointPrimary)
        .Field("NavyLandMarinesPosition", &UnionStrategyManager::NavyLandMarinesPosition);
    t.Method("TransformPlayerToSector3", &UnionStrategyManager::TransformPlayerToSector3)
        .Method("TransformPlayerToSector4", &UnionStrategyManager::TransformPlayerToSector4)
        .Method("TransformPlayerToSector5", &UnionStrategyManager::TransformPlayerToSector5)
        .Method("NaykkijarviArmyAttackChanceFactorChange", &UnionStrategyManager::NaykkijarviArmyAttackChanceFactorChange)
        .Method("SuomussalmiArmyAttackChanceFactorChange", &UnionStrategyManager::SuomussalmiArmyAttackChanceFactorChange);
}

REGISTER_COMPONENT(UnionStrategyManager);
