#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"
#include "world/SandboxUnitSpawnerRun.h"

class Terrain;

// Populates the tiled battlefield once, at the start, as the single battlefield's spawner does, in
// the plainer layout: plank houses only, its own gun, tank and aircraft mixes, reindeer and a sled
// whatever the season, and a field hospital at "Base NW" and "Base S.W." only. Its terrain is the
// 2000 m master, whose heights stand from its creation.
class SandboxUnitSpawner500 : public Component {
public:
    Ref<Terrain> TerrainMain;
    TemplateRef StrongholdFinlandPrefab, StrongholdSovietPrefab;
    ObjectRef BaseFin1, BaseFin2, BaseFin3;
    ObjectRef BaseRUS, BaseRUS2, BaseRUS3;
    Vector3 SpawnPos{0.f};
    ObjectRef House, Structure, Reindeer, Soldier;

    void OnStart() override;

    void MovePlayer();
    // Metres above the terrain's foot at a world point, by the battlefield's 2000 m, 1025-sample grid.
    float GroundHeight(float x, float z) const;

    static void Describe(TypeInfo<SandboxUnitSpawner500>& t);

private:
    SandboxSpawnerRun Run() const;
};
