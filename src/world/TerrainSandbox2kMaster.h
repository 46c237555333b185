#pragma once
#include "platform/Component.h"

class Terrain;

// The master terrain of the tiled battlefield of 2000 m: it builds the one relief that its tiles
// copy their blocks of, as it is created. Two seconds into the battle it switches its own object
// off; the tiles keep their copies.
class TerrainSandbox2kMaster : public Component {
public:
    Ref<Terrain> TerrainMain;
    float TerrainNoiceFactor = 1.f;            // drawn each run

    void OnCreate() override;
    void OnStart() override;

    void GenerateTerrainHeightmap2k();
    void DisableMasterTerrain();

    static void Describe(TypeInfo<TerrainSandbox2kMaster>& t);
};
