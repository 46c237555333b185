/*
 * Deals flame damage as a collider enters the trigger, choosing by the tag of the touched object.
 * Soldier and vehicle components are sought up through its parents, so a child collider counts if
 * it bears the tag itself.
 */
#include "vehicles/FlameTankCol.h"

#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "player/PlayerStats.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

void FlameTankCol::OnTriggerEnter(Collider& other) {
    Object& touched = other.GetObject();
    const std::string& tag = touched.Tag;
    if (tag == "SoldierN" || tag == "SoldierS") {
        // The Dead test keeps a second collider of the same man from killing him twice.
        if (auto* soldier = touched.GetComponentInParent<SoldierMotor>(); soldier && !soldier->Dead) soldier->SoldierDeath();
    } else if (tag == "Tank") {
        // The burning vehicle's own frame applies the loss; none of it is the player's.
        if (auto* vehicle = touched.GetComponentInParent<TankControl>()) vehicle->HP -= Random::Range(4.f, 6.f);
    } else if (tag == "Player") {
        if (PlayerStats* stats = PlayerStats::Instance) {
            stats->Health -= Random::RangeInclusive(15, 30);
            stats->HealthUpdate();
        }
    }
}

void FlameTankCol::Describe(TypeInfo<FlameTankCol>& t) { t.Field("RefTankAI", &FlameTankCol::RefTankAI); }

REGISTER_COMPONENT(FlameTankCol);
