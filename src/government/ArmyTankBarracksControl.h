#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Physics.h"

struct TemplateRef;
class ArmyNavi;
class RoadControl;
class StrongpointControl;
class TankControl;
class Terrain;

// An armour base: its soldiers and tanks held as numbers until the player comes within 800 m, the
// BMP-1s and T-55s bought at it, and a rebel workshop's BMP-1 convoys (two in its life at most).
class ArmyTankBarracksControl : public Component {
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
    ObjectRef Tank;                            // the vehicle placed last
    int TanksSimulated = 0;                    // tanks waiting to be placed
    std::vector<Ref<TankControl>> TanksStationed;   // never shrinks
    int MaxTanks = 0;
    std::vector<Ref<ArmyNavi>> RegimeT55Convoys;
    ObjectRef T55Convoy;
    std::vector<Ref<ArmyNavi>> BMP1ConvoysBuilt;    // never shrinks
    ObjectRef BMP1Convoy;
    Ref<RoadControl> RoadWaypointNear;         // where its convoys start

    void OnStart() override;

    Routine MainTimer();                       // every 2 s
    void CheckPlayerInArea();
    void EnableSoldiers();
    void DisableSoldiers();
    void SpawnSimulatedSoldiers();
    void SpawnSimulatedTanks();
    void SpawnT55();
    void SpawnBMP1();
    void SpawnRebelWorkshopBMP1Convoy();
    void SpawnRegimeT55Convoy();
    void RaycastTerrain();
    void FixRebelStructureToCorrectPosY();
    void SetRegion();

    static void Describe(TypeInfo<ArmyTankBarracksControl>& t);

private:
    void PlaceOrdered(const TemplateRef& vehicle);
    ArmyNavi* PlaceConvoy(const TemplateRef& convoy, ObjectRef& last);
};
