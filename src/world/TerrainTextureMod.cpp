/*
 * Turns a world position into a splat-map cell and repaints a square of ground around it.
 * ConvertToTerrainInts has to run first: the two texture changes take no position and work around
 * whatever cell it stored last, on the terrain they are handed. Both go through Repaint and differ
 * in the half-width alone.
 */
#include "world/TerrainTextureMod.h"

#include <cmath>

#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "world/TerrainModManager.h"

TerrainTextureMod* TerrainTextureMod::Instance = nullptr;

void TerrainTextureMod::OnCreate() { Instance = this; }

void TerrainTextureMod::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TerrainTextureMod::ConvertToTerrainInts(const Vector3& position, Terrain* terrain) {
    // Without a terrain the previously stored cell stays in force.
    if (!terrain) return;
    const Vector2 f = terrain->Normalise(position);
    TerrainPositionTranslated = Vector3(f.x, 0.f, f.y);
    const int resolution = terrain->Data().AlphamapResolution();
    DigPosY = TerrainModManager::CellOf(f.x, resolution);
    DigPosX = TerrainModManager::CellOf(f.y, resolution);
}

void TerrainTextureMod::DigTextureChange(Terrain* terrain) { Repaint(terrain, 2); }

void TerrainTextureMod::FieldTextureChange(Terrain* terrain) { Repaint(terrain, 6); }

namespace {

// A share drawn from [0, 0.1).
float Noise() {
    const float u = Random::Value() * 0.1f;
    // Rounding in the product could land on 0.1 itself; stepping down one float keeps the upper
    // end open.
    return u < 0.1f ? u : std::nextafter(0.1f, 0.f);
}

} // namespace

void TerrainTextureMod::Repaint(Terrain* terrain, int half) {
    if (!terrain) return;
    TerrainData& data = terrain->Data();
    // The repaint needs both ground layers and the whole patch inside the map.
    if (data.AlphamapLayers() < 2) return;
    SplatBlock map = data.GetAlphamaps();
    const int row = DigPosX - OffSet, column = DigPosY - OffSet;
    // With half 2, a centre row of 1 would start at row -1 and is refused; row 2 is the first that
    // fits.
    if (row - half < 0 || column - half < 0 || row + half >= map.Rows || column + half >= map.Columns)
        return;
    for (int c = column - half; c <= column + half; ++c)
        for (int r = row - half; r <= row + half; ++r) {
            const float a = 0.3f + Noise();
            const float b = 0.7f + Noise();
            // Dividing by the sum makes the pair add up to 1: 0.35 and 0.75 become about 0.32 and
            // 0.68.
            map(r, c, 0) = a / (a + b);
            map(r, c, 1) = b / (a + b);
        }
    data.SetAlphamaps(map);
}

void TerrainTextureMod::Describe(TypeInfo<TerrainTextureMod>& t) {
    t.Field("DigPosX", &TerrainTextureMod::DigPosX)
        .Field("DigPosY", &TerrainTextureMod::DigPosY)
        .Field("OffSet", &TerrainTextureMod::OffSet)
        .Field("TerrainPositionTranslated", &TerrainTextureMod::TerrainPositionTranslated);
}

REGISTER_COMPONENT(TerrainTextureMod);
