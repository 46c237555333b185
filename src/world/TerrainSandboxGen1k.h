#pragma once
#include "platform/Component.h"

class Terrain;

// A 1000 m tile of the 4000 m tiled battlefield: at the start it copies its block of the master's
// relief and changes nothing else; its trees, grass and ground texture are those stored with it.
class TerrainSandboxGen1k : public Component {
public:
    Ref<Terrain> TerrainMaster4k;
    Ref<Terrain> TerrainMain;
    int TerrainCoordX = 0;                     // the master's column and row where the block begins
    int TerrainCoordY = 0;

    void OnStart() override;

    void GenerateTerrainHeightmap();

    static void Describe(TypeInfo<TerrainSandboxGen1k>& t);
};
