/*
 * Copies this tile's block of the master's relief in OnStart, because the master builds that
 * relief in its own OnCreate; a missing master or tile leaves the heights alone.
 */
#include "world/TerrainSandboxGen1k.h"

#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "world/TerrainSandboxSteps.h"

void TerrainSandboxGen1k::OnStart() { GenerateTerrainHeightmap(); }

void TerrainSandboxGen1k::GenerateTerrainHeightmap() {
    Terrain* master = TerrainMaster4k.Get();
    Terrain* tile = TerrainMain.Get();
    if (!master || !tile) return;
    // The two object names serve only the error line logged when the block does not fit inside the
    // master.
    TerrainSandboxSteps::CopyTile(master->Data(), tile->Data(), TerrainCoordX, TerrainCoordY, GetObject().Name, master->GetObject().Name);
}

void TerrainSandboxGen1k::Describe(TypeInfo<TerrainSandboxGen1k>& t) {
    t.Field("TerrainMaster4k", &TerrainSandboxGen1k::TerrainMaster4k)
        .Field("TerrainMain", &TerrainSandboxGen1k::TerrainMain)
        .Field("TerrainCoordX", &TerrainSandboxGen1k::TerrainCoordX)
        .Field("TerrainCoordY", &TerrainSandboxGen1k::TerrainCoordY);
    t.Method("GenerateTerrainHeightmap", &TerrainSandboxGen1k::GenerateTerrainHeightmap);
}

REGISTER_COMPONENT(TerrainSandboxGen1k);
