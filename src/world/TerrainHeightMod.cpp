/*
 * Digs into the main terrain and reads its heights, both through one stored cell.
 * ConvertVectorToTerrainInts must set that cell before Dig, which takes no position of its own.
 * The terrain comes from the facade on each call, so without one Dig does nothing and
 * TerrainHeight returns 0.
 */
#include "world/TerrainHeightMod.h"

#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "world/TerrainModManager.h"

Vector3 TerrainHeightMod::TerrainPositionTranslated{0.f};

Terrain* TerrainHeightMod::Main() const {
    const TerrainModManager* facade = FromTerrainModManager.Get();
    return facade ? facade->TerrainMain.Get() : nullptr;
}

void TerrainHeightMod::ConvertVectorToTerrainInts(const Vector3& position, Terrain* terrain) {
    if (!terrain) terrain = Main();
    if (!terrain) return;
    const Vector2 f = terrain->Normalise(position);
    TerrainPositionTranslated = Vector3(f.x, 0.f, f.y);
    const int resolution = terrain->Data().HeightmapResolution();
    // The names run crosswise: DigPosY takes the column from x and DigPosX the row from z.
    DigPosY = TerrainModManager::CellOf(f.x, resolution);
    DigPosX = TerrainModManager::CellOf(f.y, resolution);
}

void TerrainHeightMod::Dig(float pickaxechargetime) {
    Terrain* main = Main();
    if (!main) return;
    TerrainData& data = main->Data();
    HeightBlock map = data.GetHeights();
    const int row = DigPosX, column = DigPosY;
    // The whole 3 × 3 dent or nothing.
    if (row - 1 < 0 || column - 1 < 0 || row + 1 >= map.Rows || column + 1 >= map.Columns) return;
    static constexpr float Weights[3][3] = {{0.85f, 1.f, 0.85f}, {1.f, 1.5f, 1.f}, {0.85f, 1.f, 0.85f}};
    // With a factor of 0.002 and a 2 s charge, depth is 0.004: the middle loses 0.006, a side
    // 0.004 and a corner 0.0034.
    const float depth = DigDepthFactor * pickaxechargetime;
    for (int r = -1; r <= 1; ++r)
        for (int c = -1; c <= 1; ++c) map(row + r, column + c) -= Weights[r + 1][c + 1] * depth;
    data.SetHeights(map);
}

// Moves the stored cell too, so a Dig after a lookup needs its own conversion first.
float TerrainHeightMod::TerrainHeight(float posx, float posz) {
    Terrain* main = Main();
    if (!main) return 0.f;
    ConvertVectorToTerrainInts(Vector3(posx, 0.f, posz), main);
    return main->Data().GetHeight(DigPosY, DigPosX);
}

void TerrainHeightMod::Describe(TypeInfo<TerrainHeightMod>& t) {
    t.Field("FromTerrainModManager", &TerrainHeightMod::FromTerrainModManager)
        .Field("DigPosX", &TerrainHeightMod::DigPosX)
        .Field("DigPosY", &TerrainHeightMod::DigPosY)
        .Field("DigDepthFactor", &TerrainHeightMod::DigDepthFactor);
}

REGISTER_COMPONENT(TerrainHeightMod);
