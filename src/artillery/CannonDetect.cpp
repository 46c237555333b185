/*
 * Turns trigger contacts into targets for a gun's crew brain. OnTriggerEnter works out the enemy
 * side from the gun's own faction, tests the entering object by its tag, and for vehicles and guns
 * looks up a faction through the parent components. What passes is appended to the brain's Targets
 * list, which is the only state changed here.
 */
#include "artillery/CannonDetect.h"

#include <algorithm>

#include "artillery/CannonAI.h"
#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/GameManager.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "vehicles/TankAI.h"

namespace {

// The side of a crewed gun, 0 for an unmanned one.
int CrewedGunFaction(const Object& o) {
    if (const auto* field = o.GetComponentInParent<CannonControl>())
        return field->CrewArtillerist || field->CrewGunner ? field->Faction : 0;
    // Reached only when no CannonControl is found on the object or above it.
    if (const auto* heavy = o.GetComponentInParent<Gun42PounderControl>())
        return heavy->CrewArtillerist || heavy->CrewGunner ? heavy->Faction : 0;
    return 0;
}

int VehicleFaction(const Object& o) {
    // A vehicle without a brain yields 0, which never equals an enemy side of 1 or 2.
    const auto* brain = o.GetComponentInParent<TankAI>();
    return brain ? brain->Faction : 0;
}

} // namespace

void CannonDetect::OnTriggerEnter(Collider& other) {
    const CannonControl* gun = FromCannonControl.Get();
    CannonAI* brain = FromCannonAI.Get();
    if (!gun || !brain) return;
    const int mine = gun->Faction;
    if (mine != 1 && mine != 2) return;
    const int enemy = mine == 1 ? 2 : 1;
    const bool sovietPlayer = GameManager::Instance && GameManager::Instance->UnionFaction;
    Object& touched = other.GetObject();
    // Soldiers are told apart by tag alone, and the player by the game's side flag: a side 1 gun
    // lists him when he plays the Soviet side, a side 2 gun otherwise.
    const std::string& tag = touched.Tag;
    bool accepted = false;
    if (tag == (mine == 1 ? "SoldierN" : "SoldierS")) accepted = true;
    else if (tag == "Tank") accepted = VehicleFaction(touched) == enemy;
    else if (tag == "Player") accepted = (mine == 1) == sovietPlayer;
    else if (tag == "Cannon") accepted = CrewedGunFaction(touched) == enemy;
    if (!accepted) return;
    auto& targets = brain->Targets;
    // Re-entry adds no second entry. What is stored is the object owning the collider, not the
    // parent that carries the faction.
    if (std::find(targets.begin(), targets.end(), ObjectRef(&touched)) == targets.end()) targets.emplace_back(&touched);
}

void CannonDetect::Describe(TypeInfo<CannonDetect>& t) {
    t.Field("FromCannonControl", &CannonDetect::FromCannonControl).Field("FromCannonAI", &CannonDetect::FromCannonAI);
}

REGISTER_COMPONENT(CannonDetect);
