/*
 * Edits the plant counts in a terrain's detail layers. ConvertPosition stores a cell and its
 * terrain; the two planting calls do this themselves, while the grow cycle and whole-layer edits
 * rely on what was stored last. Each operation builds a Patch of cells and a rule for one count,
 * and all of them end in Edit, the one place that reads and writes the layer. Tending two fields
 * in turn therefore needs a conversion before each.
 */
#include "world/TerrainDetailMod.h"

#include <cmath>
#include <limits>

#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"

TerrainDetailMod* TerrainDetailMod::Instance = nullptr;

namespace {

// A fraction of 0.5 on 512 cells with an offset of 1 gives cell 255.
int Cell(float fraction, int resolution, int offset) {
    const double cell = std::nearbyint(static_cast<double>(fraction) * resolution - offset);
    // Catches infinities and not-a-number as well as values too large for the cast. Half of the
    // lowest int leaves Square room to subtract its half-width without overflow.
    if (!(std::fabs(cell) < 1.0e9)) return std::numeric_limits<int>::min() / 2;   // refused by every edit
    return static_cast<int>(cell);
}

} // namespace

void TerrainDetailMod::OnCreate() { Instance = this; }

void TerrainDetailMod::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Without a terrain the earlier cell and terrain stay stored, and later edits still go there.
void TerrainDetailMod::ConvertPosition(const Vector3& position, Terrain* terrain) {
    if (!terrain) return;
    const Vector2 f = terrain->Normalise(position);
    TerrainPositionTranslated = Vector3(f.x, 0.f, f.y);
    ConvertedTerrain = terrain;
    // The offset comes off before rounding: on a half-way point that rounds to the other even cell.
    const int resolution = terrain->Data().DetailResolution();
    // At 10.5 cells with Offset 1, 9.5 rounds to 10; rounding first would give 10 and then 9.
    TerrainCoordPosX = Cell(f.x, resolution, Offset);
    TerrainCoordPosY = Cell(f.y, resolution, Offset);
}

void TerrainDetailMod::Edit(int layer, Terrain& terrain, const Patch& patch, const std::function<int(int)>& change) {
    TerrainData& data = terrain.Data();
    if (layer < 0 || layer >= data.DetailLayerCount()) return;
    DetailBlock cells = data.GetDetailLayer(layer);
    // The whole patch is checked before the first change, so a field is edited completely or not
    // at all.
    for (const auto& [r, c] : patch)
        if (r < 0 || c < 0 || r >= cells.Rows || c >= cells.Columns) return;
    // A cell listed twice would be changed twice, so patches must hold each cell once.
    for (const auto& [r, c] : patch) cells(r, c) = change(cells(r, c));
    data.SetDetailLayer(layer, cells);
}

void TerrainDetailMod::Plant(int layer, Terrain& terrain, const Patch& patch, int amount) {
    Edit(layer, terrain, patch, [amount](int d) { return d + amount; });
}

// Does nothing before the first conversion, when no terrain is stored.
void TerrainDetailMod::EditStored(int layer, const Patch& patch, const std::function<int(int)>& change) {
    if (Terrain* terrain = ConvertedTerrain.Get()) Edit(layer, *terrain, patch, change);
}

void TerrainDetailMod::EditWholeLayer(int layer, const std::function<int(int)>& change) {
    Terrain* terrain = ConvertedTerrain.Get();
    if (!terrain) return;
    const int resolution = terrain->Data().DetailResolution();
    Patch all;
    // The cast comes before the multiplication so that the product is computed in size_t rather
    // than int; 512 cells a side make 262,144 pairs.
    all.reserve(static_cast<std::size_t>(resolution) * resolution);
    for (int r = 0; r < resolution; ++r)
        for (int c = 0; c < resolution; ++c) all.emplace_back(r, c);
    Edit(layer, *terrain, all, change);
}

TerrainDetailMod::Patch TerrainDetailMod::Square(int half) const {
    const int x = TerrainCoordPosX, y = TerrainCoordPosY;
    Patch patch;
    patch.reserve(static_cast<std::size_t>(2 * half + 1) * (2 * half + 1));
    for (int r = y - half; r <= y + half; ++r)
        for (int c = x - half; c <= x + half; ++c) patch.emplace_back(r, c);
    return patch;
}

void TerrainDetailMod::QuelmiraPlantField(const Vector3& position, int layer, Terrain* terrain) {
    if (!terrain) return;
    ConvertPosition(position, terrain);
    Plant(layer, *terrain, Square(6), 64);
}

void TerrainDetailMod::QuelmiraPlantRoundField(const Vector3& position, int layer, Terrain* terrain) {
    if (!terrain) return;
    ConvertPosition(position, terrain);
    const int x = TerrainCoordPosX, y = TerrainCoordPosY;
    Patch patch;
    // Nine rows of 9 make 81, the three middle rows add one cell at each end for 6, and the caps
    // above and below add 3 each: 93.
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

void TerrainDetailMod::FieldPlantSeedlings(const Vector3&, int layer) {
    EditStored(layer, Square(6), [](int d) { return d + 16; });
}

void TerrainDetailMod::FieldGrowth(const Vector3&, int layer) {
    EditStored(layer, Square(6), [](int d) { return d + 16; });
}

// Counts of zero or less pass through unchanged.
void TerrainDetailMod::FieldRemoveSeedlings(const Vector3&, int layer) {
    EditStored(layer, Square(6), [](int d) { return d > 0 ? 0 : d; });
}

void TerrainDetailMod::FieldHarvest(const Vector3&, int layer) {
    EditStored(layer, Square(6), [](int d) { return d > 0 ? d - 2 : d; });
}

// Bare cells stay bare: growth thickens what is there and does not spread it.
void TerrainDetailMod::GrassGrowthAllPatches(int layer) {
    EditWholeLayer(layer, [](int d) { return d > 0 ? d + 1 : d; });
}

// Stops at 1, so drought alone never empties a cell and GrassGrowthAllPatches can thicken it
// again.
void TerrainDetailMod::DroughtDecreaseAllPatches(int layer) {
    EditWholeLayer(layer, [](int d) { return d > 1 ? d - 1 : d; });
}

void TerrainDetailMod::FieldClearGrassAllSecttions(int layer) {
    const Terrain* terrain = ConvertedTerrain.Get();
    // Only the number of ground textures is looked at; the splat map itself is neither read nor
    // changed.
    if (!terrain || terrain->Data().AlphamapLayers() < 3) return;
    EditStored(layer, Square(2), [](int) { return 0; });
}

void TerrainDetailMod::Describe(TypeInfo<TerrainDetailMod>& t) {
    t.Field("Offset", &TerrainDetailMod::Offset);
}

REGISTER_COMPONENT(TerrainDetailMod);
