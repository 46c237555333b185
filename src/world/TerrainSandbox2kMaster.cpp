/*
 * Builds the shared relief in OnCreate, so that it is there when the tiles copy their blocks in
 * OnStart, and sets the timer that later switches the object off.
 */
#include "world/TerrainSandbox2kMaster.h"

#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "world/TerrainSandboxSteps.h"

namespace {
constexpr float MasterSeconds = 2.f;           // long enough for every tile's start step
} // namespace

void TerrainSandbox2kMaster::OnCreate() { GenerateTerrainHeightmap2k(); }

// Invoke finds the method by its text name, so this string has to match the one registered in
// Describe.
void TerrainSandbox2kMaster::OnStart() { Invoke("DisableMasterTerrain", MasterSeconds); }

void TerrainSandbox2kMaster::GenerateTerrainHeightmap2k() {
    // Without a terrain the factor keeps its earlier value, 1 at first.
    if (Terrain* terrain = TerrainMain.Get()) TerrainNoiceFactor = TerrainSandboxSteps::Relief(terrain->Data());
}

void TerrainSandbox2kMaster::DisableMasterTerrain() { GetObject().SetActive(false); }

void TerrainSandbox2kMaster::Describe(TypeInfo<TerrainSandbox2kMaster>& t) {
    t.Field("TerrainMain", &TerrainSandbox2kMaster::TerrainMain).Field("TerrainNoiceFactor", &TerrainSandbox2kMaster::TerrainNoiceFactor);
    t.Method("GenerateTerrainHeightmap2k", &TerrainSandbox2kMaster::GenerateTerrainHeightmap2k)
        .Method("DisableMasterTerrain", &TerrainSandbox2kMaster::DisableMasterTerrain);
}

REGISTER_COMPONENT(TerrainSandbox2kMaster);
