#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Physics.h"

class Gun42PounderControl;
class StrongpointControl;
class Terrain;

// An artillery base: its soldiers and rocket launchers held as numbers until the player comes
// within 800 m, the BM-21s bought at it, and a rebel fire base's howitzers, placed once.
class ArmyArtilleryBarracksControl : public Component {
public:
    int Faction = 0;
    Ref<StrongpointControl> RefStrongpointControl;
    int SoldiersSimulated = 0;
    std::vector<ObjectRef> SoldierStationed;
    int Region = 0;
    bool YposSetToTerrainHeight = false;
    std::vector<ObjectRef> RebelObjectsToActivate;
    RaycastHit RayHit;
    Ref<Terrain> TerrainUnderStructure;
    bool playerInArea = false;
    std::vector<Ref<Gun42PounderControl>> HowitzersStationed;   // never shrinks
    int ArtillerySimulated = 0;                // rocket launchers waiting to be placed
    int MaxArtillery = 0;
    bool RebelFireBase = false;
    ObjectRef Artillery, Howitzer;             // placed last
    std::vector<ObjectRef> HowitzerSpawnPos;   // the emplacements; three at most are used

    void OnStart() override;

    Routine MainTimer();                       // every 2 s
    Routine ReinforcementTimer();              // every 30 s, rebel fire bases only
    void CheckPlayerNear();
    void EnableSoldiers();
    void DisableSoldiers();
    void SpawnSimulatedSoldiers();
    void SpawnSimulatedArtillery();
    void SpawnOrderedArtilery();
    void SpawnHowitzers();
    void SpawnBM21();
    void RaycastTerrain();
    void FixRebelStructureToCorrectPosY();
    void SetRegion();

    static void Describe(TypeInfo<ArmyArtilleryBarracksControl>& t);
};
