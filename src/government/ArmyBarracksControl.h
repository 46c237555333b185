#pragma once
#include <vector>

#include "platform/Component.h"

class StrongpointControl;

// An infantry barracks: its soldiers stationed in the scene and those it holds as numbers only,
// and the light vehicles it holds as numbers. At its start a neighbour's barracks (factions 3 to 8)
// joins that nation's list and a rebel one the rebels'; on the order of whoever calls them it
// brings its simulated soldiers to life through its capture point and places its light vehicles.
// When that happens (the player's coming near, recruiting, convoys) is the rival powers' and the
// government's.
class ArmyBarracksControl : public Component {
public:
    int Faction = 0;                           // the owner's faction code; follows its strongpoint
    int SoldiersSimulated = 0;                 // soldiers held as a number only
    std::vector<ObjectRef> SoldierStationed;   // its soldiers in the scene; a dying soldier leaves it
    int MaxSoldiers = 0;
    int LightVehiclesSimulated = 0;            // light vehicles held as a number only
    bool playerInArea = false;
    Ref<StrongpointControl> RefStrongpointControl;   // its capture point

    void OnStart() override;

    // One foreign garrison soldier through the capture point for each simulated one (each taken
    // off its nation's count too), then none simulated.
    void SpawnSimulatedSoldiers();
    // One armed pickup of the barracks' faction within 8 m of it, turned as the barracks.
    void SpawnOrderedLightVehicle();
    void SpawnSimulatedLightVehicles();

    static void Describe(TypeInfo<ArmyBarracksControl>& t);
};
