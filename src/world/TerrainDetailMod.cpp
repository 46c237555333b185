#include "world/TerrainDetailMod.h"

#include <cmath>
#include <limits>

#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"

TerrainDetailMod* TerrainDetailMod::Instance = nullptr;

namespace {

int Cell(float fraction, int resolution, int offset) {
    const double cell = std::nearbyint(static_cast<double>(fraction) * resolution - offset);
    if (!(std::fabs(cell) < 1.0e9)) return std::numeric_limits<int>::min() / 2;   // refused by every edit
    return static_cast<int>(cell);
}

} // namespace

void TerrainDetailMod::OnCreate() { Instance = this; }

void TerrainDetailMod::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TerrainDetailMod::ConvertPosition(const Vector3& position, Terrain* terrain) {
    if (!terrain) return;
    const Vector2 f = terrain->Normalise(position);
    TerrainPositionTranslated = Vector3(f.x, 0.f, f.y);
    ConvertedTerrain = terrain;
    // The offset comes off before rounding: on a half-way point that rounds to the other even cell.
    const int resolution = terrain->Data().DetailResolution();
    TerrainCoordPosX = Cell(f.x, resolution, Offset);
    TerrainCoordPosY = Cell(f.y, resolution, Offset);
}

void TerrainDetailMod::Plant(int layer, Terrain& terrain, const std::vector<std::pair<int, int>>& patch, int amount) {
    TerrainData& data = terrain.Data();
    if (layer < 0 || layer >= data.DetailLayerCount()) return;
    DetailBlock cells = data.GetDetailLayer(layer);
    for (const auto& [r, c] : patch)
        if (r < 0 || c < 0 || r >= cells.Rows || c >= cells.Columns) return;
    for (const auto& [r, c] : patch) cells(r, c) += amount;
    data.SetDetailLayer(layer, cells);
}

void TerrainDetailMod::QuelmiraPlantField(const Vector3& position, int layer, Terrain* terrain) {
    if (!terrain) return;
    ConvertPosition(position, terrain);
    const int x = TerrainCoordPosX, y = TerrainCoordPosY;
    std::vector<std::pair<int, int>> patch;    // (row, column), row then column
    patch.reserve(169);
    for (int r = y - 6; r <= y + 6; ++r)
        for (int c = x - 6; c <= x + 6; ++c) patch.emplace_back(r, c);
    Plant(layer, *terrain, patch, 64);
}

void TerrainDetailMod::QuelmiraPlantRoundField(const Vector3& position, int layer, Terrain* terrain) {
    if (!terrain) return;
    ConvertPosition(position, terrain);
    const int x = TerrainCoordPosX, y = TerrainCoordPosY;
    std::vector<std::pair<int, int>> patch;    // (row, column), row then column
    patch.reserve(93);
    for (int c = x - 1; c <= x + 1; ++c) patch.emplace_back(y - 5, c);
    for (int r = y - 4; r <= y + 4; ++r) {
        if (r >= y - 1 && r <= y + 1) patch.emplace_back(r, x - 5);
        for (int c = x - 4; c <= x + 4; ++c) patch.emplace_back(r, c);
        if (r >= y - 1 && r <= y + 1) patch.emplace_back(r, x + 5);
    }
    for (int c = x - 1; c <= x + 1; ++c) patch.emplace_back(y + 5, c);
    Plant(layer, *terrain, patch, 64);
}

void TerrainDetailMod::Describe(TypeInfo<TerrainDetailMod>& t) {
    t.Field("Offset", &TerrainDetailMod::Offset);
}

REGISTER_COMPONENT(TerrainDetailMod);
