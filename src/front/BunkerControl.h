#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// A bunker of a strongpoint: its side, which follows the point's owner, the soldiers inside and its
// entrance. The capture of its point sets the side and the entrance's layer (12 for side 1, 23 for
// side 2); its inside sensor, light and panel are the bunkers' own work.
class BunkerControl : public Component {
public:
    int Faction = 0;                           // 1 or 2; any other value shuts the bunker
    std::string BunkerName;
    float HP = 0.f;
    std::vector<ObjectRef> SoldiersInBunkers;
    std::vector<ObjectRef> EntryWaypoints;     // the first is where soldiers sent out stand
    ObjectRef EntryCollider;
    ObjectRef BunkerLight;

    static void Describe(TypeInfo<BunkerControl>& t);
};
