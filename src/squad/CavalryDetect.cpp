/*
 * Feeds the rider's brain with targets: whatever enters the trigger is first looked up in the
 * list, then judged by tag and life, and a foe is appended to Targets, so the trigger adds no
 * object twice.
 */
#include "squad/CavalryDetect.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "squad/CavalryAI.h"
#include "squad/CavalryMotor.h"

void CavalryDetect::OnTriggerEnter(Collider& other) {
    CavalryAI* brain = FromCavalryAI.Get();
    if (!brain) return;
    Object& seen = other.GetObject();
    if (std::find(brain->Targets.begin(), brain->Targets.end(), ObjectRef(&seen)) != brain->Targets.end()) return;
    const bool sideOne = brain->Faction == 1;
    bool enemy = false;
    if (seen.Tag == (sideOne ? "SoldierN" : "SoldierS")) {
        const auto* body = seen.GetComponent<SoldierMotor>();
        enemy = body && !body->Dead;
    } else if (seen.Tag == (sideOne ? "CavalryN" : "CavalryS")) {
        const auto* rider = seen.GetComponent<CavalryMotor>();
        enemy = rider && !rider->Dead;
    } else if (seen.Tag == "Player") {
        // He is the foe of the side he does not play.
        const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
        // With UnionFaction true he is a target for Faction 1; with it false, or with no
        // GameManager, for the other side, since false == false gives true.
        enemy = soviet == sideOne;
    }
    if (enemy) brain->Targets.emplace_back(&seen);
}

void CavalryDetect::Describe(TypeInfo<CavalryDetect>& t) { t.Field("FromCavalryAI", &CavalryDetect::FromCavalryAI); }

REGISTER_COMPONENT(CavalryDetect);
