#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"
#include "world/SandboxUnitSpawnerRun.h"

class Terrain;

// Populates the generated sandbox battlefield once, at the start: six bases (three a side, sector
// 6, in the stronghold lists, each with a field hospital beside it), the countryside's buildings,
// camps and kitchens, the guns with their crews, tanks, vehicles and aircraft in the sandbox
// menu's numbers, reindeer and a sled in winter; 0.5 s later it puts the player at his side's base.
// What the created objects do is their own components'; the ground itself is the generator's.
class SandboxUnitSpawner : public Component {
public:
    Ref<Terrain> TerrainMain;
    TemplateRef StrongholdFinlandPrefab, StrongholdSovietPrefab;
    ObjectRef BaseFin1, BaseFin2, BaseFin3;
    ObjectRef BaseRUS, BaseRUS2, BaseRUS3;
    Vector3 SpawnPos{0.f};
    ObjectRef House, Structure, Reindeer, Soldier;

    void OnStart() override;

    void MovePlayer();

    void SpawnBases();
    void SpawnHouses();
    void SpawnOilWells();
    void SpawnChurches();
    void SpawnWarehouses();
    void SpawnTentsFIN();
    void SpawnTentsRUS();
    void SpawnFieldkitchenFIN();
    void SpawnArtilleryFIN();
    void SpawnArtilleryRUS();
    void SpawnTanksFIN();
    void SpawnTanksRUS();
    void SpawnVehiclesFIN();
    void SpawnVehiclesRUS();
    void SpawnAirplanesFIN();
    void SpawnAirplanesRUS();
    void SpawnReindeer();
    void SpawnSled();
    void SpawnBofors40mmAAFIN();
    void Spawn76mmM1931AARUS();
    void SpawnATRifleAxis();
    void SpawnATRifleRUS();
    void SpawnPanzerschreckSupply();

    // Metres above the terrain's foot at a world point, by the battlefield's 2000 m, 1025-sample grid.
    float GroundHeight(float x, float z) const;

    static void Describe(TypeInfo<SandboxUnitSpawner>& t);

private:
    SandboxSpawnerRun Run() const;
};
