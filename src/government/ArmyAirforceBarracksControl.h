#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Physics.h"

class AirplaneControl;
class StrongpointControl;
class Terrain;

// An air base: its soldiers held as numbers until the player comes within 400 m, one aircraft
// placed at each of his entries, its parked aircraft switched on as he comes and off as he goes,
// and the MiG-23s bought at it.
class ArmyAirforceBarracksControl : public Component {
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
    bool PlayerInArea = false;
    int AircraftsSimulated = 0;                // may fall below 0
    std::vector<Ref<AirplaneControl>> AircraftsStationed;   // never shrinks
    ObjectRef Aircraft;                        // placed last
    int MaxAircraft = 0;
    ObjectRef AircraftSpawnPosition;

    void OnStart() override;

    Routine MainTimer();                       // every 8 s
    void CheckPlayerInArea();
    void EnableSoldiers();
    void DisableSoldiers();
    void SpawnSimulatedSoldiers();
    void EnableAircrafts();
    void DisableAircrafts();                   // those in flight stay on
    void SpawnSimulatedAircrafts();
    // One aircraft of the base's faction at the spawn position; a faction without one reuses the
    // aircraft placed last, if any.
    void SpawnOrderedAircraft();
    void RaycastTerrain();
    void FixRebelStructureToCorrectPosY();
    void SetRegion();

    static void Describe(TypeInfo<ArmyAirforceBarracksControl>& t);
};
