#include "front/BunkerControl.h"

#include "platform/Describe.h"

void BunkerControl::Describe(TypeInfo<BunkerControl>& t) {
    t.Field("Faction", &BunkerControl::Faction)
        .Field("BunkerName", &BunkerControl::BunkerName)
        .Field("HP", &BunkerControl::HP)
        .Field("SoldiersInBunkers", &BunkerControl::SoldiersInBunkers)
        .Field("EntryWaypoints", &BunkerControl::EntryWaypoints)
        .Field("EntryCollider", &BunkerControl::EntryCollider)
        .Field("BunkerLight", &BunkerControl::BunkerLight);
}

REGISTER_COMPONENT(BunkerControl);
