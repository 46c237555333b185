#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// A bunker of a strongpoint: its side, which follows the point's owner, the soldiers inside, its
// entrance and the light that burns inside at night. The capture of its point sets the side and the
// entrance's layer (12 for side 1, 23 for side 2); who walks in and out is its sensor's work.
class BunkerControl : public Component {
public:
    int Faction = 0;                           // 1 or 2; any other value shuts the bunker
    std::string BunkerName;
    float HP = 0.f;                            // shown on the panel only
    std::vector<ObjectRef> SoldiersInBunkers;
    std::vector<ObjectRef> EntryWaypoints;     // the first is where soldiers sent out stand
    ObjectRef EntryCollider;
    ObjectRef BunkerLight;

    void OnStart() override;

    Routine MainTimer();                       // every 8 s: the light
    // The light burns while it is night.
    void CheckTime();
    // More than three inside: all but the first are sent out. Nothing in the game calls it yet.
    void BunkerTroopUpdate();

    static bool IsNight(float timeOfDay) { return timeOfDay > 0.88f || timeOfDay < 0.13f; }

    static void Describe(TypeInfo<BunkerControl>& t);
};
