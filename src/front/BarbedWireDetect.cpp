/*
 * Turns a collider entering the wire's trigger into damage, choosing the path by the object's tag.
 * Soldiers are handed to the linked BarbedWireControl, while the player's health is reduced here,
 * without DamageFactor.
 */
#include "front/BarbedWireDetect.h"

#include <string>

#include "front/BarbedWireControl.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "player/PlayerStats.h"

void BarbedWireDetect::OnTriggerEnter(Collider& other) {
    Object& who = other.GetObject();
    const std::string& tag = who.Tag;
    if (tag == "SoldierS" || tag == "SoldierN") {
        if (BarbedWireControl* wire = RefBarbedWireControl.Get()) wire->SoldierHitBarbedWire(who);
    } else if (tag == "Player") {
        PlayerStats* stats = PlayerStats::Instance;
        if (!stats) return;
        stats->Health -= Random::RangeInclusive(5, 15);
        // Called after the subtraction so that it works from the reduced health.
        stats->HealthUpdate();
    }
}

void BarbedWireDetect::Describe(TypeInfo<BarbedWireDetect>& t) {
    t.Field("RefBarbedWireControl", &BarbedWireDetect::RefBarbedWireControl).Required();
}

REGISTER_COMPONENT(BarbedWireDetect);
