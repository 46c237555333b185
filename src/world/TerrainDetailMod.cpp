#include "world/TerrainDetailMod.h"

#include <cmath>
#include <limits>

#include "platform/Describe.h"
#include "platform/Terrain.h"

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

void TerrainDetailMod::Describe(TypeInfo<TerrainDetailMod>& t) {
    t.Field("Offset", &TerrainDetailMod::Offset);
}

REGISTER_COMPONENT(TerrainDetailMod);
