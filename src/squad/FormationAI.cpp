/*
 * Steers a formation as one body. Every 6 s a pass checks the distance to the player, looks for an
 * objective of its side and weighs the enemies in Targets; the outcome is written to the motor as
 * Opmode and TargetWaypoint, or handed to the members as shared targets. An enemy that comes too
 * close breaks the formation up. Far from the player this component and the motor are switched
 * off, and the routine of FormationCTRL runs in their stead.
 */
#include "squad/FormationAI.h"

#include <algorithm>

#include "front/ConfederacyStrategyManager.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "infantry/TargetList.Describe.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "squad/FormationCTRL.h"
#include "squad/FormationManager.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"
#include "squad/OfficerAI.h"

namespace {

constexpr float PassSeconds = 6.f;
constexpr int PulseEvery = 120;                // physics steps

Vector3 PlayerBody() {
    return PlayerMotor::Player ? PlayerMotor::Player->GetTransform().Position() : PlayerMotor::PlayerPos;
}

} // namespace

void FormationAI::OnEnable() {
    // Clears what an earlier spell awake may have left running, so two MainTimer loops never work
    // side by side.
    StopAllRoutines();
    Invoke("StartMainTimer", Random::Range(0.f, 0.5f));
    // A random start spreads the sensor pulses of several formations over different steps, as the
    // random delay above does for their passes.
    FixedFrameCount = Random::RangeInclusive(0, PulseEvery);
    // Checks the range almost at once; the first pass of MainTimer comes only after 6 s or more.
    Invoke("DisableByPlayerRange", 0.1f);
}

void FormationAI::StartMainTimer() { StartRoutine("MainTimer"); }

void FormationAI::OnPhysicsStep() {
    if (++FixedFrameCount >= PulseEvery) {
        FixedFrameCount = 0;
        Show(FormationDetect, true);
        // Leaves the sensor on until the next physics step, which switches it off again: on for
        // one step in 120. Falling through would hide it in the step that showed it.
        return;
    }
    if (FormationDetect && FormationDetect->ActiveSelf()) Show(FormationDetect, false);
}

Routine FormationAI::MainTimer() {
    for (;;) {
        co_await Wait(PassSeconds);
        DisableByPlayerRange();
        StrategicObjectiveCheck();
        // Skipped while marching, including a march ordered a line earlier, so the position kept
        // is the last one before setting out.
        if (FormationMotor* motor = FromFormationMotor.Get(); motor && motor->Opmode != 3)
            RetreatPostion = GetTransform().Position();
        // Comes after the objective check on purpose: if both apply in one pass, the halt in
        // TargetAnalysis overrides the march just ordered.
        if (!Targets.empty()) TargetAnalysis();
    }
}

void FormationAI::DisableByPlayerRange() {
    FormationCTRL* rest = FromFormationCTRL.Get();
    // Without a FormationCTRL there would be nothing to wake it, so it never sleeps. The Disabled
    // test keeps a second routine from being started.
    if (!rest || rest->Disabled) return;
    if (glm::length(GetTransform().Position() - PlayerBody()) <= RestDistance) return;
    rest->Disabled = true;
    // Started on the other component, because this one is about to be switched off.
    rest->StartRoutine("MainTimer");
    if (FormationMotor* motor = FromFormationMotor.Get()) motor->SetEnabled(false);
    SetEnabled(false);
    Show(FormationDetect, false);
}

void FormationAI::StrategicObjectiveCheck() {
    FormationMotor* motor = FromFormationMotor.Get();
    // Only a formation in state 0 takes an order; one on the march keeps the Waypoint it has.
    if (!motor || motor->Opmode != 0) return;
    ObjectRef objective;
    bool retreat = false;
    if (Faction == 2 && UnionStrategyManager::Instance) {
        objective = UnionStrategyManager::Instance->ObjectivePrimary;
        retreat = UnionStrategyManager::Instance->InRetreat;
    } else if (Faction == 1 && ConfederacyStrategyManager::Instance) {
        objective = ConfederacyStrategyManager::Instance->ObjectivePrimary;
        retreat = ConfederacyStrategyManager::Instance->InRetreat;
    } else {
        return;
    }
    if (!WarManager::Instance || motor->Sector != WarManager::Instance->ActiveSector) return;
    if (objective) {
        const float x = static_cast<float>(Random::RangeInclusive(-20, 19));
        const float z = static_cast<float>(Random::RangeInclusive(-20, 19));
        // Scattered by up to 20 units so formations do not all head for one spot: an objective at
        // (100, 0, 50) with -20 and 19 gives (80, 0, 69).
        Waypoint = objective->GetTransform().Position() + Vector3(x, 0.f, z);
        motor->TargetWaypoint = Waypoint;
        motor->Opmode = 3;
        return;
    }
    if (!retreat) return;
    Waypoint = RetreatPostion;
    motor->TargetWaypoint = RetreatPostion;
}

void FormationAI::TargetAnalysis() {
    TargetDistance = 1000.f;
    TargetsToRemove.clear();
    const Vector3 here = GetTransform().Position();
    for (const ObjectRef& entry : Targets) {
        const SoldierMotor* body = entry ? entry->GetComponent<SoldierMotor>() : nullptr;
        if (!entry || (body && body->Dead)) {
            distance = 1000.f;
            // Collected here and erased after the loop, since erasing from the list while walking
            // it would upset the iteration.
            TargetsToRemove.push_back(entry);
            continue;
        }
        distance = glm::length(entry->GetTransform().Position() - here);
        if (distance > LoseDistance) {
            TargetsToRemove.push_back(entry);
        } else if (distance < BreakDistance) {
            // The formation is gone with this: nothing is left to hand targets to or to halt.
            if (FormationManager::Instance) FormationManager::Instance->BreakFormationAuto(&GetObject());
            return;
        }
    }
    std::erase_if(Targets.Entries(), [&](const ObjectRef& r) {
        return std::find(TargetsToRemove.begin(), TargetsToRemove.end(), r) != TargetsToRemove.end();
    });
    if (Targets.empty()) return;
    SendTargetsToSoldier();
    // Halts the formation while enemies remain; once the list is empty, the return above leaves
    // the state alone and a later pass can send it on.
    if (FormationMotor* motor = FromFormationMotor.Get()) motor->Opmode = 0;
}

void FormationAI::SendTargetsToSoldier() {
    const FormationStats* stats = FromFormationStats.Get();
    if (!stats) return;
    for (const ObjectRef& member : stats->Soldiers) {
        if (!member) continue;
        // An officer's brain is asked for only when the member has no SoldierAI, so each member
        // receives the targets once.
        if (SoldierAI* brain = member->GetComponent<SoldierAI>()) brain->Targets.Share(Targets);
        else if (OfficerAI* officer = member->GetComponent<OfficerAI>()) officer->Targets.Share(Targets);
    }
}

void FormationAI::Describe(TypeInfo<FormationAI>& t) {
    t.Field("FromFormationStats", &FormationAI::FromFormationStats)
        .Field("FromFormationMotor", &FormationAI::FromFormationMotor)
        .Field("FromFormationCTRL", &FormationAI::FromFormationCTRL)
        .Field("FixedFrameCount", &FormationAI::FixedFrameCount)
        .Field("FormationDetect", &FormationAI::FormationDetect)
        .Field("Waypoint", &FormationAI::Waypoint)
        .Field("Targets", &FormationAI::Targets)
        .Field("TargetDistance", &FormationAI::TargetDistance)
        .Field("Faction", &FormationAI::Faction)
        .Field("RetreatPostion", &FormationAI::RetreatPostion);
    // OnEnable calls StartMainTimer and DisableByPlayerRange by these names, so a rename must
    // reach its strings too.
    t.Method("StartMainTimer", &FormationAI::StartMainTimer)
        .Method("DisableByPlayerRange", &FormationAI::DisableByPlayerRange)
        .Method("StrategicObjectiveCheck", &FormationAI::StrategicObjectiveCheck)
        .Method("TargetAnalysis", &FormationAI::TargetAnalysis)
        .Method("SendTargetsToSoldier", &FormationAI::SendTargetsToSoldier);
    t.Routine("MainTimer", &FormationAI::MainTimer);
}

REGISTER_COMPONENT(FormationAI);
