/*
 * Adds what enters the sensor to the brain's Targets when it is an enemy and takes nothing off;
 * without both brain and stats the entry is ignored.
 */
#include "squad/FormationDetect.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "squad/FormationAI.h"
#include "squad/FormationStats.h"

void FormationDetect::OnTriggerEnter(Collider& other) {
    FormationAI* brain = FromFormationAI.Get();
    const FormationStats* stats = FromFormationStats.Get();
    if (!brain || !stats) return;
    Object& seen = other.GetObject();
    if (std::find(brain->Targets.begin(), brain->Targets.end(), ObjectRef(&seen)) != brain->Targets.end()) return;
    // Without a GameManager the player counts as side 1. He is added when both flags agree: a
    // Soviet player by side 1, a Finnish one by side 2.
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    const bool sideOne = stats->Faction == 1;
    if (seen.Tag == (sideOne ? "SoldierN" : "SoldierS")) {
        const SoldierMotor* body = seen.GetComponent<SoldierMotor>();
        // Only a body known to be dead is refused; a tagged object without SoldierMotor still goes
        // on the list.
        if (!body || !body->Dead) brain->Targets.emplace_back(&seen);
        return;
    }
    // The player is an enemy of the side he does not play.
    if (seen.Tag == "Player" && soviet == sideOne) brain->Targets.emplace_back(&seen);
}

void FormationDetect::Describe(TypeInfo<FormationDetect>& t) {
    t.Field("FromFormationStats", &FormationDetect::FromFormationStats).Field("FromFormationAI", &FormationDetect::FromFormationAI);
}

REGISTER_COMPONENT(FormationDetect);
