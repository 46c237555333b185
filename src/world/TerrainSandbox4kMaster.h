#pragma once
#include "platform/Component.h"

class Terrain;

// The master terrain of the tiled battlefield of 4000 m: it builds the one relief that its tiles
// copy their blocks of, as it is created. It stays in the scene after they have copied it.
class TerrainSandbox4kMaster : public Component {
public:
    Ref<Terrain> TerrainMain;
    float TerrainNoiceFactor = 1.f;            // drawn each run

    void OnCreate() override;

    void GenerateTerrainHeightmap4k();

    static void Describe(TypeInfo<TerrainSandbox4kMaster>& t);
};
