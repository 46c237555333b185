#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/Resources.h"

class ArmyNaviInf;
class RoadControl;
class StrongpointControl;
class Terrain;

// An infantry barracks: its soldiers stationed in the scene and those it holds as numbers only,
// and the light vehicles it holds as numbers. It joins its owner's registers at its start; every
// second it brings its numbers to life while the player is within 800 m and switches its soldiers
// off while he is not. A rebel barracks puts itself on the ground once and may raise one infantry
// army of its own.
class ArmyBarracksControl : public Component {
public:
    int Faction = 0;                           // the owner's faction code; follows its strongpoint
    Ref<StrongpointControl> RefStrongpointControl;   // its capture point, which places its soldiers
    int SoldiersSimulated = 0;                 // soldiers held as a number only
    std::vector<ObjectRef> SoldierStationed;   // its soldiers in the scene; a dying soldier leaves it
    int Region = 0;
    bool YposSetToTerrainHeight = false;       // the rebel terrain fix was tried
    std::vector<ObjectRef> RebelObjectsToActivate;   // hidden until a rebel base stands on the ground
    RaycastHit RayHit;
    Ref<Terrain> TerrainUnderStructure;
    bool playerInArea = false;
    int MaxSoldiers = 32;
    ObjectRef InfantryArmy;                    // raised last
    std::vector<Ref<ArmyNaviInf>> InfantryArmies;   // every group it raised, gone ones too
    int MaxInfantryArmies = 0;                 // a rebel barracks' lifetime groups; 1 when left 0
    Ref<ArmyNaviInf> infantrygroup;            // the home group being filled, or none
    int LightVehiclesSimulated = 0;            // light vehicles held as a number only
    ObjectRef LightVehicle;
    TemplateRef LightVehiclePrefab;
    Ref<RoadControl> RoadWaypointNear;         // convoys raised for the barracks start here

    void OnStart() override;

    Routine MainTimer();                       // every second
    void CheckPlayerInArea();
    void EnableSoldiers();
    void DisableSoldiers();
    // Every simulated soldier through the capture point; a home barracks with four or more puts
    // them into a new infantry army group.
    void SpawnSimulatedSoldiers();
    // One armed pickup of the barracks' faction within 8 m of it, turned as the barracks.
    void SpawnOrderedLightVehicle();
    void SpawnSimulatedLightVehicles();
    void SpawnInfantryArmy();
    void RaycastTerrain();
    void FixRebelStructureToCorrectPosY();
    void SetRegion();

    static void Describe(TypeInfo<ArmyBarracksControl>& t);
};
