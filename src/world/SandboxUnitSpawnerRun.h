#pragma once
#include <functional>

#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/Resources.h"

class Component;
class Object;
class Terrain;

// The fields both battlefield spawners hold, by reference into the spawner.
struct SandboxSpawnerFields {
    Ref<Terrain>& TerrainMain;
    TemplateRef& StrongholdFinlandPrefab;
    TemplateRef& StrongholdSovietPrefab;
    ObjectRef& BaseFin1;
    ObjectRef& BaseFin2;
    ObjectRef& BaseFin3;
    ObjectRef& BaseRUS;
    ObjectRef& BaseRUS2;
    ObjectRef& BaseRUS3;
    Vector3& SpawnPos;
    ObjectRef& House;
    ObjectRef& Structure;
    ObjectRef& Reindeer;
    ObjectRef& Soldier;
};

// The single generated battlefield's layout, or the tiled one's plainer countryside: plank houses
// only, no oil wells, churches, warehouses or anti-tank rifles, its own gun, tank and aircraft
// mixes, herds and a sled in every season, one field hospital a side.
enum class SandboxLayout { Single, Tiled };

// One run of a battlefield spawner over its fields: the six bases of sector 6, the countryside, the
// forces in the sandbox menu's numbers, and the player's move to his side's base.
class SandboxSpawnerRun {
public:
    SandboxSpawnerRun(const SandboxSpawnerFields& fields, SandboxLayout layout) : F(fields), Layout(layout) {}

    // The whole start sequence; the player's move is invoked on the spawner 0.5 s later.
    void Start(Component& spawner);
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

private:
    SandboxSpawnerFields F;
    SandboxLayout Layout;

    ObjectRef& BaseRef(int number) const;   // 1..6
    Object* Base(int number) const;
    using Chooser = std::function<const TemplateRef*()>;
    // Around a base: the base into SpawnPos, the offset, then the template (none: the pass makes
    // nothing) and the yaw drawn; lifted to the ground at its own spot, at least 1 m; in Structure.
    Object* PlaceNearBase(int base, int x0, int x1, int z0, int z1, const Chooser& choose, int yaw0 = 0, int yaw1 = 359);
    // At a drawn point whose ground minus 30 exceeds the threshold; nothing when it does not.
    Object* PlaceAtPoint(const Vector3& point, float threshold, int rule, float lower);
    void SpawnCrew(const Object& gun, bool finnish);
    // Within 20 m of a base on each axis, at least 1 m up, with a random yaw; in Structure.
    void PlaceBeside(int base, const TemplateRef& prefab);
    Object* PlaceFixed(int base, float dx, float dz, const TemplateRef& prefab);
};
