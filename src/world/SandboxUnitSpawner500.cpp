/*
 * Populates the tiled battlefield through the same SandboxSpawnerRun as the single one, choosing
 * the Tiled layout. Each call builds a new run over this component's fields, so the bases placed
 * by OnStart are still known when MovePlayer comes later.
 */
#include "world/SandboxUnitSpawner500.h"

#include "platform/Describe.h"
#include "platform/Terrain.h"

SandboxSpawnerRun SandboxUnitSpawner500::Run() const {
    // The cast lets the const GroundHeight share this builder, although the run holds mutable
    // references.
    auto& self = const_cast<SandboxUnitSpawner500&>(*this);
    // Listed in the member order of SandboxSpawnerFields; the layout is what sets this spawner's
    // results apart.
    return SandboxSpawnerRun({self.TerrainMain, self.StrongholdFinlandPrefab, self.StrongholdSovietPrefab, self.BaseFin1, self.BaseFin2,
                              self.BaseFin3, self.BaseRUS, self.BaseRUS2, self.BaseRUS3, self.SpawnPos, self.House, self.Structure,
                              self.Reindeer, self.Soldier},
                             SandboxLayout::Tiled);
}

void SandboxUnitSpawner500::OnStart() { Run().Start(*this); }

void SandboxUnitSpawner500::MovePlayer() { Run().MovePlayer(); }

float SandboxUnitSpawner500::GroundHeight(float x, float z) const { return Run().GroundHeight(x, z); }

void SandboxUnitSpawner500::Describe(TypeInfo<SandboxUnitSpawner500>& t) {
    t.Field("TerrainMain", &SandboxUnitSpawner500::TerrainMain)
        .Field("StrongholdFinlandPrefab", &SandboxUnitSpawner500::StrongholdFinlandPrefab).Required()
        .Field("StrongholdSovietPrefab", &SandboxUnitSpawner500::StrongholdSovietPrefab).Required()
        .Field("SpawnPos", &SandboxUnitSpawner500::SpawnPos)
        .Method("MovePlayer", &SandboxUnitSpawner500::MovePlayer);
}

REGISTER_COMPONENT(SandboxUnitSpawner500);
