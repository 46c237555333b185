#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// Marks a strongpoint's underground shelter, whose place and axes the garrison creators use. Its
// list stays as the scene data leaves it: nothing in the game walks people in or out.
class UndergroundShelterControl : public Component {
public:
    int Faction = 0;
    std::string ShelterName;
    float HP = 0.f;
    int Type = 0;
    std::vector<ObjectRef> SoldiersInBunkers;
    std::vector<ObjectRef> EntryWaypoints;
    ObjectRef EntryCollider;

    // As the bunker's: more than three inside and all but the first are put at the first waypoint.
    void BunkerTroopUpdate();

    static void Describe(TypeInfo<UndergroundShelterControl>& t);
};
