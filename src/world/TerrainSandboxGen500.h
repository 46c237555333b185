#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Terrain;

// A 500 m tile of the 2000 m tiled battlefield: at the start it takes the ground texture and pines
// of the mission's or the sandbox's terrain type, copies its block of the master's relief, and
// grows its own trees, grass (none in snow) and ground texture on it as the single-terrain
// generator does, with this tile's budgets.
class TerrainSandboxGen500 : public Component {
public:
    Ref<Terrain> TerrainMaster2k;
    Ref<Terrain> TerrainMain;
    int TerrainCoordX = 0;                     // the master's column and row where the block begins
    int TerrainCoordY = 0;
    int HeightMapRes = 256;                    // normalised tree position to height-map sample
    int MaxPineTreeTotal = 1000;               // budgets; scaled by the tree density when generated
    int MaxPineTreeTallTotal = 400;
    int MaxBirchTreeTotal = 0;
    float GrassFactor = 0.f;
    float GrassFrequency = 0.f;
    Vector3 LastTreePos{0.f};                  // where the cluster walk goes on from

    void OnCreate() override;
    void OnStart() override;

    // Ground and pines of the campaign mission's terrain type; of the sandbox's.
    void SetTextureAndTrees();
    void PlayerSetTextureAndTrees();
    void GenerateTerrainHeightmap();
    void GenerateTrees();
    void GenerateGrass(int layer);
    void GenerateTextures();
    // One billboard grass of the game's grass texture (steppe grass in the game's two colours).
    void SetGrassDetailTex();
    // No grass at all: winter.
    void GrassDetailsRemove();

    static void Describe(TypeInfo<TerrainSandboxGen500>& t);

private:
    bool MissionTerrainType(int& type) const;
};
