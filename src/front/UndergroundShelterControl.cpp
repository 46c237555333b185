/*
 * Sends a shelter's listed soldiers through the same leaving routine that bunkers use, once the
 * list grows too long.
 */
#include "front/UndergroundShelterControl.h"

#include "front/BunkerManager.h"
#include "platform/Describe.h"

void UndergroundShelterControl::BunkerTroopUpdate() {
    // With 3 listed nothing happens; the fourth sets it off. The shelter's own object is passed,
    // as a bunker's would be.
    if (SoldiersInBunkers.size() > 3) BunkerManager::TroopsLeaveFleeBunker(GetObject());
}

void UndergroundShelterControl::Describe(TypeInfo<UndergroundShelterControl>& t) {
    using U = UndergroundShelterControl;
    t.Field("Faction", &U::Faction)
        .Field("ShelterName", &U::ShelterName)
        .Field("HP", &U::HP)
        .Field("Type", &U::Type)
        .Field("SoldiersInBunkers", &U::SoldiersInBunkers)
        .Field("EntryWaypoints", &U::EntryWaypoints)
        .Field("EntryCollider", &U::EntryCollider);
    t.Method("BunkerTroopUpdate", &U::BunkerTroopUpdate);
}

REGISTER_COMPONENT(UndergroundShelterControl);
