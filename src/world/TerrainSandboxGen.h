#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Terrain;

// Builds the sandbox battlefield on one terrain as its object is created: noise heights shaped by
// the sandbox's water and hill levels, clustered pines, tall pines and birches above 31 m, one
// grass layer and a two-layer ground texture; its pines are snowy or green for the battle's
// season, as the game state's terrain type says. Nothing is kept: every load builds it again. At the
// start it only hands its terrain to the crater manager; populating the field is the spawner's.
class TerrainSandboxGen : public Component {
public:
    static TerrainSandboxGen* Instance;

    Ref<Terrain> TerrainMain;
    int HeightMapRes = 1024;                   // normalised tree position to height-map sample
    int MaxPineTreeTotal = 16000;              // budgets; scaled by the tree density when generated
    int MaxPineTreeTallTotal = 6000;
    int MaxBirchTreeTotal = 0;
    Vector3 LastTreePos{0.f};                  // where the cluster walk goes on from
    float TerrainNoiceFactor = 1.f;            // drawn each run
    float GrassFactor = 0.f;
    float GrassFrequency = 0.f;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void GenerateTerrainHeightmap();
    void GenerateTrees();
    void GenerateGrass(int layer);
    void GenerateTextures();

    static void Describe(TypeInfo<TerrainSandboxGen>& t);
};
