#include "world/TerrainModManager.h"

#include "platform/Describe.h"
#include "platform/Terrain.h"

TerrainModManager* TerrainModManager::Instance = nullptr;

void TerrainModManager::OnCreate() { Instance = this; }

void TerrainModManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TerrainModManager::Describe(TypeInfo<TerrainModManager>& t) { t.Field("TerrainMain", &TerrainModManager::TerrainMain); }

REGISTER_COMPONENT(TerrainModManager);
