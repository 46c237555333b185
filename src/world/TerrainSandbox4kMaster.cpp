/*
 * Builds the shared relief in OnCreate, ahead of the tiles' copying in OnStart, and keeps the
 * noise factor that was drawn for it; without a terrain nothing is built and the factor stays as
 * it was.
 */
#include "world/TerrainSandbox4kMaster.h"

#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "world/TerrainSandboxSteps.h"

void TerrainSandbox4kMaster::OnCreate() { GenerateTerrainHeightmap4k(); }

void TerrainSandbox4kMaster::GenerateTerrainHeightmap4k() {
    if (Terrain* terrain = TerrainMain.Get()) TerrainNoiceFactor = TerrainSandboxSteps::Relief(terrain->Data());
}

void TerrainSandbox4kMaster::Describe(TypeInfo<TerrainSandbox4kMaster>& t) {
    t.Field("TerrainMain", &TerrainSandbox4kMaster::TerrainMain).Field("TerrainNoiceFactor", &TerrainSandbox4kMaster::TerrainNoiceFactor);
    t.Method("GenerateTerrainHeightmap4k", &TerrainSandbox4kMaster::GenerateTerrainHeightmap4k);
}

REGISTER_COMPONENT(TerrainSandbox4kMaster);
