/*
 * Runs the shared generation steps on one terrain, in a fixed order, while the object is being
 * created. Heights come first because the trees test them, and grass comes before the ground
 * texture because it reads the paint that the texture step replaces. The steps themselves live in
 * TerrainSandboxSteps; this class supplies the settings and keeps the results that carry over.
 */
#include "world/TerrainSandboxGen.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "world/TerrainCraterManager.h"
#include "world/TerrainSandboxSteps.h"

TerrainSandboxGen* TerrainSandboxGen::Instance = nullptr;


void TerrainSandboxGen::OnCreate() {
    Instance = this;
    Terrain* terrain = TerrainMain.Get();
    if (!terrain) return;
    // The tree step adds to the trees it finds, so the stored ones are cleared first.
    terrain->Data().SetTreeInstances({});
    // One scene serves every season: its pines are the game state's for this battle.
    TerrainSandboxSteps::SeasonPines(terrain->Data());
    GenerateTerrainHeightmap();
    GenerateTrees();
    GenerateGrass(0);
    GenerateTextures();
}

void TerrainSandboxGen::OnStart() {
    if (TerrainCraterManager* craters = TerrainCraterManager::Instance) craters->ActiveCraterTerrain = TerrainMain.Get();
}

void TerrainSandboxGen::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TerrainSandboxGen::GenerateTerrainHeightmap() {
    if (Terrain* terrain = TerrainMain.Get()) TerrainNoiceFactor = TerrainSandboxSteps::Relief(terrain->Data());
}

void TerrainSandboxGen::GenerateTrees() {
    Terrain* terrain = TerrainMain.Get();
    if (!terrain || !GameManager::Instance) return;   // battle scenes always have the game state
    // The step scales these budgets in place and they are written back below, so a second call
    // would scale them again: at tree level 0, 16000 becomes 4000, then 1000.
    TerrainSandboxSteps::TreeBudgets budgets{MaxPineTreeTotal, MaxPineTreeTallTotal, MaxBirchTreeTotal};
    TerrainSandboxSteps::Trees(terrain->Data(), budgets, HeightMapRes, LastTreePos);
    MaxPineTreeTotal = budgets.Pine;
    MaxPineTreeTallTotal = budgets.PineTall;
    MaxBirchTreeTotal = budgets.Birch;
}

void TerrainSandboxGen::GenerateGrass(int layer) {
    // A layer the terrain does not have is ignored by the step.
    if (Terrain* terrain = TerrainMain.Get()) TerrainSandboxSteps::Grass(terrain->Data(), layer, GrassFactor, GrassFrequency);
}

void TerrainSandboxGen::GenerateTextures() {
    if (Terrain* terrain = TerrainMain.Get()) TerrainSandboxSteps::Textures(terrain->Data());
}

void TerrainSandboxGen::Describe(TypeInfo<TerrainSandboxGen>& t) {
    t.Field("TerrainMain", &TerrainSandboxGen::TerrainMain)
        .Field("HeightMapRes", &TerrainSandboxGen::HeightMapRes)
        .Field("MaxPineTreeTotal", &TerrainSandboxGen::MaxPineTreeTotal)
        .Field("MaxPineTreeTallTotal", &TerrainSandboxGen::MaxPineTreeTallTotal)
        .Field("MaxBirchTreeTotal", &TerrainSandboxGen::MaxBirchTreeTotal)
        .Field("GrassFactor", &TerrainSandboxGen::GrassFactor)
        .Field("GrassFrequency", &TerrainSandboxGen::GrassFrequency);
}

REGISTER_COMPONENT(TerrainSandboxGen);
