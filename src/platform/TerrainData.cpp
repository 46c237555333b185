/*
 * Keeps a terrain's heights, splat weights and detail densities in flat arrays, row by row, and
 * its trees in a list, and builds the whole from a JSON file. Block edits are checked against the
 * map and then copied in by rows. Height and splat edits tell the listeners which cells changed,
 * detail edits raise a version number, and tree edits mark cells that are collected with
 * TakeChangedTreeCells. Trees are also sorted into a second grid for area queries, made at the
 * first query and kept up to date after it. Load reads the file and Build passes its parts through
 * the same setters, layers and prototypes before the maps and trees that depend on them.
 */
#include "platform/TerrainData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Compares x with res - width instead of adding x and width, which could overflow for a huge x.
// The negative sizes are refused first, so the subtraction cannot overflow either. For a map of
// 65, a block 10 wide fits up to x = 55.
bool Inside(int x, int y, int width, int height, int res) {
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && x <= res - width && y <= res - height;
}

float Clamp01(float v) { return v >= 0.f ? (v <= 1.f ? v : 1.f) : 0.f; }   // NaN becomes 0

int ClampIndex(int i, int res) { return i < 0 ? 0 : (i >= res ? res - 1 : i); }

// A wrong setting is a code mistake (data files are checked as they load): log it and make a
// terrain that works.
TerrainData::Settings Checked(const TerrainData::Settings& s) {
    const int max = TerrainData::MaxResolution;
    // Written as "above 0", so a NaN side fails the test as well.
    const bool sized = s.Size.x > 0.f && s.Size.y > 0.f && s.Size.z > 0.f;
    if (s.HeightmapResolution >= 2 && s.HeightmapResolution <= max && s.AlphamapResolution >= 1 && s.AlphamapResolution <= max &&
        s.DetailResolution >= 1 && s.DetailResolution <= max && sized)
        return s;
    Log::ProgrammingError("terrain data of resolution ", s.HeightmapResolution, " (splat ", s.AlphamapResolution, ", detail ",
                          s.DetailResolution, ") and size (", s.Size.x, ", ", s.Size.y, ", ", s.Size.z,
                          "): resolutions run from 2 (1 for splat and detail) to ", max,
                          " and every side is above 0; made the default terrain instead");
    // One wrong value replaces the whole set of settings, the right ones included.
    return TerrainData::Settings{};
}

} // namespace

// The ground starts flat at height 0. The splat and detail arrays are not filled here, because
// their sizes depend on the layers and prototypes, which come later through SetLayers and
// SetDetailPrototypes. The tree cells are a fixed grid, whatever the resolutions are.
TerrainData::TerrainData(const Settings& given) {
    const Settings s = Checked(given);
    heightRes = s.HeightmapResolution;
    size = s.Size;
    heights.assign(static_cast<std::size_t>(heightRes) * heightRes, 0.f);
    splatRes = s.AlphamapResolution;
    detailRes = s.DetailResolution;
    treeCells.resize(TreeCellsAcross * TreeCellsAcross);
    treeCellChanged.assign(treeCells.size(), false);
}

// Listeners and the lookup grid are not copied: whoever listens to the source does not hear of the
// copy's edits, and the copy works out its own lookup at its first area query. Cells already
// marked in the source arrive marked and listed, and MarkTreeCell skips them in the loop below.
TerrainData::TerrainData(const TerrainData& o)
    : WavingGrass(o.WavingGrass), heightRes(o.heightRes), size(o.size), heights(o.heights), splatRes(o.splatRes),
      layers(o.layers), splat(o.splat), detailRes(o.detailRes), detailPrototypes(o.detailPrototypes),
      detailLayers(o.detailLayers), treePrototypes(o.treePrototypes), trees(o.trees), treeCells(o.treeCells),
      treeCellOf(o.treeCellOf), treeCellChanged(o.treeCellChanged), changedTreeCells(o.changedTreeCells) {
    // Whoever draws the copy has seen none of it yet.
    for (int cell = 0; cell < static_cast<int>(treeCells.size()); ++cell)
        if (!treeCells[cell].empty()) MarkTreeCell(cell);
}

TerrainData::~TerrainData() = default;

// --- size and heights ------------------------------------------------------------------------

void TerrainData::SetSize(const Vector3& metres) {
    if (!(metres.x > 0.f && metres.y > 0.f && metres.z > 0.f)) {
        Log::ProgrammingError("terrain size (", metres.x, ", ", metres.y, ", ", metres.z, "): every side must be above 0");
        return;
    }
    // Heights are stored as fractions of size.y, so a new size stretches the ground without
    // touching them: a stored 0.5 stands at 20 m when size.y is 40 and at 30 m when it is 60. The
    // size is set before the listeners are called, so they read the new one.
    size = metres;
    for (TerrainDataListener* l : listeners) l->Reshaped();
}

// A row of samples spans one gap fewer than it has samples: 65 samples over 128 m lie 2 m apart.
// The result's y is the spacing along z.
Vector2 TerrainData::SampleSpacing() const {
    return {size.x / static_cast<float>(heightRes - 1), size.z / static_cast<float>(heightRes - 1)};
}

// An index off the map reads the nearest edge sample. The stored fraction is turned into metres
// here, while GetHeights hands out the fractions themselves.
float TerrainData::GetHeight(int x, int y) const {
    return heights[static_cast<std::size_t>(ClampIndex(y, heightRes)) * heightRes + ClampIndex(x, heightRes)] * size.y;
}

// Blends along x in two neighbouring rows, then between the rows along z. The fractions are
// clamped first, so a point off the terrain gets the height of its edge.
float TerrainData::GetInterpolatedHeight(float fx, float fz) const {
    const float u = Clamp01(fx) * static_cast<float>(heightRes - 1);
    const float v = Clamp01(fz) * static_cast<float>(heightRes - 1);
    // Held to the last cell so that the sample to the right exists. At fx = 1 with 65 samples, u
    // is 64, x0 becomes 63 and tx is 1, which gives exactly the last sample. This relies on a
    // resolution of at least 2, which Checked sees to.
    const int x0 = std::min(static_cast<int>(u), heightRes - 2);
    const int y0 = std::min(static_cast<int>(v), heightRes - 2);
    const float tx = u - static_cast<float>(x0), tz = v - static_cast<float>(y0);
    const float* row0 = &heights[static_cast<std::size_t>(y0) * heightRes + x0];
    const float* row1 = row0 + heightRes;
    const float h0 = row0[0] + (row0[1] - row0[0]) * tx;
    const float h1 = row1[0] + (row1[1] - row1[0]) * tx;
    return (h0 + (h1 - h0) * tz) * size.y;
}

Vector3 TerrainData::SampleNormal(int x, int y) const {
    x = ClampIndex(x, heightRes);
    y = ClampIndex(y, heightRes);
    // Inside the map the slope is taken across both neighbours, two gaps apart. At an edge one of
    // them is the sample itself, and the division by right - left below then counts one gap
    // instead of two.
    const int left = x > 0 ? x - 1 : x, right = x + 1 < heightRes ? x + 1 : x;
    const int back = y > 0 ? y - 1 : y, front = y + 1 < heightRes ? y + 1 : y;
    const float* row = &heights[static_cast<std::size_t>(y) * heightRes];
    // Turns a difference of stored fractions into metres of rise per metre of ground. With size.y
    // 40, 65 samples, size.x 128 and two gaps this is 40 * 64 / (2 * 128) = 10, so a difference of
    // 0.1 is a slope of 1.
    const float scaleX = size.y * static_cast<float>(heightRes - 1) / (static_cast<float>(right - left) * size.x);
    const float scaleZ = size.y * static_cast<float>(heightRes - 1) / (static_cast<float>(front - back) * size.z);
    const float dhdx = (row[right] - row[left]) * scaleX;
    const float dhdz = (heights[static_cast<std::size_t>(front) * heightRes + x] - heights[static_cast<std::size_t>(back) * heightRes + x]) * scaleZ;
    // A surface rising by dhdx and dhdz has (-dhdx, 1, -dhdz) at right angles to it, scaled here
    // to length 1. A slope of 1 along x gives about (-0.707, 0.707, 0), and y stays above 0
    // because heights cannot form an overhang.
    return Vector3(-dhdx, 1.f, -dhdz) * glm::inversesqrt(dhdx * dhdx + 1.f + dhdz * dhdz);
}

// Uses the same cell and weights as GetInterpolatedHeight but blends the normals of the four
// corners, so the shading changes smoothly across cells. A blend of unit vectors is shorter than 1
// when they differ, hence the normalize at the end.
Vector3 TerrainData::GetInterpolatedNormal(float fx, float fz) const {
    const float u = Clamp01(fx) * static_cast<float>(heightRes - 1);
    const float v = Clamp01(fz) * static_cast<float>(heightRes - 1);
    const int x0 = std::min(static_cast<int>(u), heightRes - 2);
    const int y0 = std::min(static_cast<int>(v), heightRes - 2);
    const float tx = u - static_cast<float>(x0), tz = v - static_cast<float>(y0);
    const Vector3 n0 = glm::mix(SampleNormal(x0, y0), SampleNormal(x0 + 1, y0), tx);
    const Vector3 n1 = glm::mix(SampleNormal(x0, y0 + 1), SampleNormal(x0 + 1, y0 + 1), tx);
    return glm::normalize(glm::mix(n0, n1, tz));
}

bool TerrainData::InsideHeightmap(int x, int y, int width, int height) const {
    return Inside(x, y, width, height, heightRes);
}

// Hands out stored fractions from 0 to 1, in the form SetHeights takes back. A block that is
// partly off the map is not clipped: the result is empty.
HeightBlock TerrainData::GetHeights(int x, int y, int width, int height) const {
    if (!InsideHeightmap(x, y, width, height)) return {};
    HeightBlock block(height, width);
    for (int r = 0; r < height; ++r) {
        const float* from = &heights[static_cast<std::size_t>(y + r) * heightRes + x];
        std::copy(from, from + width, &block(r, 0));
    }
    return block;
}

// A block whose cell count does not match its rows and columns is logged as a mistake, because the
// loop below reads by those numbers. A block that does not fit on the map is refused with false
// alone. In both cases no height has been changed.
bool TerrainData::SetHeights(int x, int y, const HeightBlock& block) {
    if (block.Cells.size() != static_cast<std::size_t>(block.Rows) * static_cast<std::size_t>(block.Columns)) {
        Log::ProgrammingError("SetHeights: a block of ", block.Rows, " x ", block.Columns, " holds ", block.Cells.size(), " cells");
        return false;
    }
    if (!InsideHeightmap(x, y, block.Columns, block.Rows)) return false;
    // An empty block that fits counts as done, and the listeners are not called for it.
    if (block.Empty()) return true;
    for (int r = 0; r < block.Rows; ++r) {
        float* to = &heights[static_cast<std::size_t>(y + r) * heightRes + x];
        // The clamp keeps stored heights within 0 to 1. TerrainCollider builds its field with
        // those fixed bounds, so a height outside them would break its shape.
        for (int c = 0; c < block.Columns; ++c) to[c] = Clamp01(block(r, c));
    }
    // Called once for the whole block after its last row is written, so a listener that reads the
    // heights sees the finished edit.
    for (TerrainDataListener* l : listeners) l->HeightsChanged(x, y, block.Columns, block.Rows);
    return true;
}

// --- splat map -------------------------------------------------------------------------------

void TerrainData::SetLayers(std::vector<TerrainLayer> newLayers) {
    // The old count has to be read before the layers are replaced, as it is also the stride by
    // which the old weights are laid out.
    const std::size_t oldCount = layers.size(), newCount = newLayers.size();
    layers = std::move(newLayers);
    // With the same number of layers the weights already have the right layout. They stay as they
    // are, and since no weight changed, SplatChanged is not sent.
    if (oldCount == newCount) return;
    const std::size_t cells = static_cast<std::size_t>(splatRes) * splatRes;
    std::vector<float> weights(cells * newCount, 0.f);
    const std::size_t kept = std::min(oldCount, newCount);
    // The weights of a cell lie side by side, so a new count moves nearly all of them. Going from
    // 2 layers to 3, the weights of cell 5 move from places 10 and 11 to 15 and 16, and place 17
    // starts at 0. Weights follow a layer's index, not its texture.
    for (std::size_t i = 0; i < cells; ++i) {
        for (std::size_t l = 0; l < kept; ++l) weights[i * newCount + l] = splat[i * oldCount + l];
        // Where there were no layers before, the first one covers the ground fully; with zeros
        // throughout no layer would show.
        if (oldCount == 0 && newCount > 0) weights[i * newCount] = 1.f;
    }
    splat = std::move(weights);
    for (TerrainDataListener* l : listeners) l->SplatChanged(0, 0, splatRes, splatRes);
}

// Returns the weights of every layer for each cell of the block, or an empty block when it does
// not fit on the map.
SplatBlock TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
    if (!Inside(x, y, width, height, splatRes)) return {};
    const int count = AlphamapLayers();
    SplatBlock block(height, width, count);
    for (int r = 0; r < height; ++r) {
        // The stride is cells times layers. On a map of 64 with 4 layers, the block corner x = 3,
        // y = 2 starts at (2 * 64 + 3) * 4 = 524.
        const float* from = &splat[(static_cast<std::size_t>(y + r) * splatRes + x) * count];
        std::copy(from, from + static_cast<std::size_t>(width) * count, block.Weights.begin() + static_cast<std::ptrdiff_t>(r) * width * count);
    }
    return block;
}

// A block must carry all the terrain's layers, since whole cells are overwritten. Weights are
// stored as given: unlike heights they are neither clamped nor made to add up to 1, so that is up
// to the caller.
bool TerrainData::SetAlphamaps(int x, int y, const SplatBlock& block) {
    const int count = AlphamapLayers();
    if (block.Layers != count ||
        block.Weights.size() != static_cast<std::size_t>(block.Rows) * static_cast<std::size_t>(block.Columns) * static_cast<std::size_t>(count)) {
        Log::ProgrammingError("SetAlphamaps: a block of ", block.Rows, " x ", block.Columns, " x ", block.Layers,
                              " (", block.Weights.size(), " weights) for a terrain of ", count, " layers");
        return false;
    }
    if (!Inside(x, y, block.Columns, block.Rows, splatRes)) return false;
    if (block.Empty()) return true;
    for (int r = 0; r < block.Rows; ++r)
        std::copy_n(block.Weights.begin() + static_cast<std::ptrdiff_t>(r) * block.Columns * count,
                    static_cast<std::size_t>(block.Columns) * count,
                    splat.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(y + r) * splatRes + x) * count));
    // Sent after the copy, with the block in splat cells, which need not match the cells of the
    // heightmap.
    for (TerrainDataListener* l : listeners) l->SplatChanged(x, y, block.Columns, block.Rows);
    return true;
}

// --- detail layers ---------------------------------------------------------------------------

void TerrainData::SetDetailPrototypes(std::vector<DetailPrototype> prototypes) {
    // Densities belong to a prototype's index. When the list grows, the layers already there keep
    // their densities and the new ones start at 0; when it shrinks, the layers at the end are
    // lost.
    detailPrototypes = std::move(prototypes);
    detailLayers.resize(detailPrototypes.size());
    for (auto& layer : detailLayers)
        if (layer.empty()) layer.assign(static_cast<std::size_t>(detailRes) * detailRes, 0);
    // Listeners are not called for detail changes. The raised number is how a reader that
    // remembers the last one can tell that its plants are out of date.
    ++detailVersion;
}

// An unknown layer is logged as a code mistake, while a block that does not fit just comes back
// empty.
DetailBlock TerrainData::GetDetailLayer(int x, int y, int width, int height, int layer) const {
    if (layer < 0 || layer >= DetailLayerCount()) {
        Log::ProgrammingError("GetDetailLayer: no detail layer ", layer, " (the terrain has ", DetailLayerCount(), ")");
        return {};
    }
    if (!Inside(x, y, width, height, detailRes)) return {};
    DetailBlock block(height, width);
    const auto& cells = detailLayers[static_cast<std::size_t>(layer)];
    for (int r = 0; r < height; ++r) {
        const int* from = &cells[static_cast<std::size_t>(y + r) * detailRes + x];
        std::copy(from, from + width, &block(r, 0));
    }
    return block;
}

// The checks come before the first write, so a refused block leaves the layer and the version as
// they were. Densities are stored as given, with no limit applied here.
bool TerrainData::SetDetailLayer(int x, int y, int layer, const DetailBlock& block) {
    if (layer < 0 || layer >= DetailLayerCount()) {
        Log::ProgrammingError("SetDetailLayer: no detail layer ", layer, " (the terrain has ", DetailLayerCount(), ")");
        return false;
    }
    if (block.Cells.size() != static_cast<std::size_t>(block.Rows) * static_cast<std::size_t>(block.Columns)) {
        Log::ProgrammingError("SetDetailLayer: a block of ", block.Rows, " x ", block.Columns, " holds ", block.Cells.size(), " cells");
        return false;
    }
    if (!Inside(x, y, block.Columns, block.Rows, detailRes)) return false;
    auto& cells = detailLayers[static_cast<std::size_t>(layer)];
    for (int r = 0; r < block.Rows; ++r)
        std::copy_n(&block(r, 0), block.Columns, &cells[static_cast<std::size_t>(y + r) * detailRes + x]);
    ++detailVersion;
    return true;
}

// --- trees -----------------------------------------------------------------------------------

void TerrainData::SetTreePrototypes(std::vector<TreePrototype> prototypes) {
    // The trees keep their cells and prototype indices, but an index may now mean another template
    // or scale. Each cell that holds trees is therefore marked, and empty cells need no new
    // drawing.
    treePrototypes = std::move(prototypes);
    for (int cell = 0; cell < static_cast<int>(treeCells.size()); ++cell)
        if (!treeCells[cell].empty()) MarkTreeCell(cell);
}

// Finds the cell of a fraction along one side. Of 8 cells, 0.3 falls in cell 2; 1.0 would give 8
// and is put back into cell 7. Fractions outside 0 to 1 land in the edge cells, so a tree there
// still has a place in the grid.
int TerrainData::AxisCell(float fraction, int across) {
    const int i = static_cast<int>(Clamp01(fraction) * static_cast<float>(across));
    return i >= across ? across - 1 : i;
}

// Cells are numbered by rows along z, like the maps. This grid is the one whose changes are
// reported.
int TerrainData::TreeCellOf(const Vector3& position) {
    return AxisCell(position.z, TreeCellsAcross) * TreeCellsAcross + AxisCell(position.x, TreeCellsAcross);
}

// Same numbering on the grid used for area queries, with its own number of cells across.
int TerrainData::LookupCellOf(const Vector3& position) {
    return AxisCell(position.z, TreeLookupCellsAcross) * TreeLookupCellsAcross + AxisCell(position.x, TreeLookupCellsAcross);
}

// Fills the lookup from the tree list as it stands. It is const because the lookup is only a
// cache, but the first area query does write to it, so threads sharing one terrain must not make
// that query together.
void TerrainData::BuildTreeLookup() const {
    lookupCells.assign(static_cast<std::size_t>(TreeLookupCellsAcross) * TreeLookupCellsAcross, {});
    lookupCellOf.resize(trees.size());
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const int cell = LookupCellOf(trees[i].Position);
        lookupCells[static_cast<std::size_t>(cell)].push_back(static_cast<int>(i));
        lookupCellOf[i] = cell;
    }
}

// Gives the trees of all lookup cells that the area touches, so some may lie outside the area
// itself, and a caller that needs the exact area must test the positions. The two corners may come
// in either order, and their y is the fraction along z.
void TerrainData::TreesInArea(Vector2 from, Vector2 to, std::vector<int>& indices) const {
    indices.clear();
    if (trees.empty()) return;
    // An empty lookupCells means that the lookup is not built. Once built it has an entry for each
    // cell, even those without trees, so this test works as the flag here and in the methods that
    // place trees.
    if (lookupCells.empty()) BuildTreeLookup();
    const int x0 = AxisCell(std::min(from.x, to.x), TreeLookupCellsAcross), x1 = AxisCell(std::max(from.x, to.x), TreeLookupCellsAcross);
    const int z0 = AxisCell(std::min(from.y, to.y), TreeLookupCellsAcross), z1 = AxisCell(std::max(from.y, to.y), TreeLookupCellsAcross);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const auto& cell = lookupCells[static_cast<std::size_t>(z) * TreeLookupCellsAcross + x];
            indices.insert(indices.end(), cell.begin(), cell.end());
        }
    // Cells are joined in grid order, and UnplaceTree shuffles the order within a cell. Sorting
    // gives the same result for the same trees, whatever edits came before. A tree sits in one
    // cell, so no index appears twice.
    std::sort(indices.begin(), indices.end());
}

// The operation's name goes into the log, so the message points to the call that was made and not
// to this check.
bool TerrainData::ValidPrototype(int index, const char* operation) const {
    if (index >= 0 && index < static_cast<int>(treePrototypes.size())) return true;
    Log::ProgrammingError(operation, ": no tree prototype ", index, " (the terrain has ", treePrototypes.size(), ")");
    return false;
}

// The flag keeps a cell from being listed twice. It stays set until TakeChangedTreeCells hands the
// list out, so many edits in one cell between two calls are reported once.
void TerrainData::MarkTreeCell(int cell) {
    if (treeCellChanged[static_cast<std::size_t>(cell)]) return;
    treeCellChanged[static_cast<std::size_t>(cell)] = true;
    changedTreeCells.push_back(cell);
}

// Files a tree under its current position. trees[index] must already hold the tree, and treeCellOf
// must have an entry for it, as must lookupCellOf if the lookup is built.
void TerrainData::PlaceTree(int index) {
    const int cell = TreeCellOf(trees[static_cast<std::size_t>(index)].Position);
    treeCells[static_cast<std::size_t>(cell)].push_back(index);
    treeCellOf[static_cast<std::size_t>(index)] = cell;
    MarkTreeCell(cell);
    // Without a lookup there is nothing to keep up to date: BuildTreeLookup will read this tree
    // from the list.
    if (lookupCells.empty()) return;
    const int fine = LookupCellOf(trees[static_cast<std::size_t>(index)].Position);
    lookupCells[static_cast<std::size_t>(fine)].push_back(index);
    lookupCellOf[static_cast<std::size_t>(index)] = fine;
}

void TerrainData::UnplaceTree(int index) {
    // Uses the cell noted when the tree was placed instead of working it out from the position, so
    // it finds the right list even if the position has been changed since.
    const int cell = treeCellOf[static_cast<std::size_t>(index)];
    auto& list = treeCells[static_cast<std::size_t>(cell)];
    // The last entry takes the place of the one removed, which saves moving the rest: taking 4 out
    // of 4, 9, 12 leaves 12, 9. PlaceTree put the index here, so the search finds it.
    auto it = std::find(list.begin(), list.end(), index);
    *it = list.back();
    list.pop_back();
    MarkTreeCell(cell);
    if (lookupCells.empty()) return;
    auto& fine = lookupCells[static_cast<std::size_t>(lookupCellOf[static_cast<std::size_t>(index)])];
    *std::find(fine.begin(), fine.end(), index) = fine.back();
    fine.pop_back();
}

void TerrainData::RebuildTreeCells() {
    // The old cells are marked before they are cleared. A cell that loses all its trees would
    // otherwise go unreported, and the trees drawn for it would remain. PlaceTree below marks the
    // cells that have trees now.
    for (int cell = 0; cell < static_cast<int>(treeCells.size()); ++cell) {
        if (!treeCells[cell].empty()) MarkTreeCell(cell);
        treeCells[cell].clear();
    }
    // PlaceTree writes into this list by index, so it must have its full length before the loop.
    treeCellOf.assign(trees.size(), 0);
    lookupCells.clear();                              // built again when next asked
    lookupCellOf.clear();
    for (int i = 0; i < static_cast<int>(trees.size()); ++i) PlaceTree(i);
}

bool TerrainData::AddTreeInstance(const TreeInstance& tree) {
    if (!ValidPrototype(tree.PrototypeIndex, "AddTreeInstance")) return false;
    trees.push_back(tree);
    // Makes room for the new tree's cell; PlaceTree writes the real number over the 0. The tree
    // and its entries are added first because PlaceTree reaches them by index.
    treeCellOf.push_back(0);
    if (!lookupCells.empty()) lookupCellOf.push_back(0);
    PlaceTree(static_cast<int>(trees.size()) - 1);
    return true;
}

// Both indices are checked before the tree is touched, so a refused call changes nothing.
bool TerrainData::SetTreeInstance(int index, const TreeInstance& tree) {
    if (index < 0 || index >= TreeInstanceCount()) {
        Log::ProgrammingError("SetTreeInstance: no tree ", index, " (the terrain has ", TreeInstanceCount(), ")");
        return false;
    }
    if (!ValidPrototype(tree.PrototypeIndex, "SetTreeInstance")) return false;
    // Taken out and placed again even when the position is the same. This marks the cell it leaves
    // and the cell it enters, and so a change of colour or scale alone is reported too.
    UnplaceTree(index);
    trees[static_cast<std::size_t>(index)] = tree;
    PlaceTree(index);
    return true;
}

bool TerrainData::SetTreeInstances(std::vector<TreeInstance> instances) {
    // The whole list is checked before the old one is replaced: a single bad index keeps all the
    // old trees. An empty list passes and clears the terrain of trees.
    for (const TreeInstance& t : instances)
        if (!ValidPrototype(t.PrototypeIndex, "SetTreeInstances")) return false;
    trees = std::move(instances);
    RebuildTreeCells();
    return true;
}

// Hands over the cells changed since the last call and starts a new list. The flags must be
// cleared along with it, or later edits in those cells would not be listed again. The list can be
// taken once, so two readers of the same data would each miss what the other took.
std::vector<int> TerrainData::TakeChangedTreeCells() {
    for (int cell : changedTreeCells) treeCellChanged[static_cast<std::size_t>(cell)] = false;
    return std::exchange(changedTreeCells, {});
}

// --- listeners -------------------------------------------------------------------------------

void TerrainData::AddListener(TerrainDataListener* listener) {
    // Adding a listener a second time does nothing, so it is not called twice for an edit. The
    // terrain data does not own its listeners: each must remove itself before it is destroyed.
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void TerrainData::RemoveListener(TerrainDataListener* listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// --- loading ---------------------------------------------------------------------------------
// data/terrain/NAME.json, in outline (every key but the first two may be left out):
//   {"HeightmapResolution": 65, "Size": [128, 40, 128], "Heights": "hills.r16",
//    "AlphamapResolution": 64, "Layers": [{"Texture": "grass", "TileSize": [10, 10], "TileOffset": [0, 0]}],
//    "Splat": ["hills_splat.png"], "DetailResolution": 64, "DetailPrototypes": [{...}], "Detail": ["grass.png"],
//    "WavingGrass": {"Speed": 0.5, ...}, "TreePrototypes": [{"Template": "Pine", "Scale": 1}],
//    "Trees": [{"Position": [0.5, 0, 0.5], "HeightScale": 0.9, "Prototype": 0}]}
// Files store row 0 (z = 0) first, which in a PNG is the top row of the picture. Heights are 16-bit
// little-endian raw (.r16, .raw) or 8- or 16-bit greyscale PNG; splat maps are PNGs whose channels
// are layers 4k.. of map k (channels past the last layer are ignored); detail layers are 8-bit
// greyscale PNGs, one per detail prototype, a pixel's value its density.

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Shortens a value for an error message: longer than 60 characters, it is cut to 57 and three
// dots.
std::string Short(const Json& j) {
    std::string text = j.dump();
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// An unknown key is an error, so a misspelt optional key is reported and not passed over in favour
// of the default. Here and in the readers below, where is the path to the value, put in front of
// the message, such as "Trees: item 3: ".
void CheckKeys(const Json& j, const std::set<std::string>& known, const std::string& where) {
    if (!j.is_object()) throw DataError(where + "expected an object, got " + Short(j));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) throw DataError(where + "unknown key " + Quote(it.key()));
}

// Takes a number written with a fraction part of zero, so 65.0 reads as 65 while 65.5 is refused.
// The range is tested on the double, before the cast, because a value such as 1e12 does not fit an
// int.
int ReadInt(const Json& j, const std::string& where, int min, int max) {
    const bool integral = j.is_number_integer() || (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
    if (!integral || j.get<double>() < min || j.get<double>() > max)
        throw DataError(where + "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + Short(j));
    return static_cast<int>(j.get<double>());
}

float ReadFloat(const Json& j, const std::string& where) {
    if (!j.is_number()) throw DataError(where + "expected a number, got " + Short(j));
    // The error is caught and thrown again only to put the place in the file in front of it.
    try {
        return static_cast<float>(ReadDataNumber(j));
    } catch (const DataError& e) {
        throw DataError(where + e.what());
    }
}

bool ReadBool(const Json& j, const std::string& where) {
    if (!j.is_boolean()) throw DataError(where + "expected true or false, got " + Short(j));
    return j.get<bool>();
}

std::string ReadString(const Json& j, const std::string& where) {
    if (!j.is_string()) throw DataError(where + "expected a string, got " + Short(j));
    return j.get<std::string>();
}

// The list must have exactly N numbers; neither missing nor extra ones are let through.
template <int N> glm::vec<N, float, glm::defaultp> ReadVector(const Json& j, const std::string& where) {
    glm::vec<N, float, glm::defaultp> v(0.f);
    if (!j.is_array() || static_cast<int>(j.size()) != N)
        throw DataError(where + "expected a list of " + std::to_string(N) + " numbers, got " + Short(j));
    for (int i = 0; i < N; ++i) v[i] = ReadFloat(j[static_cast<std::size_t>(i)], where);
    return v;
}

Color ReadColor(const Json& j, const std::string& where) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw DataError(where + "expected a colour [r, g, b] or [r, g, b, a], got " + Short(j));
    // Alpha starts at 1, so a colour given as three numbers is opaque.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        v[i] = ReadFloat(j[i], where);
        if (!(v[i] >= 0.f && v[i] <= 1.f))
            throw DataError(where + "channel " + std::to_string(i) + " is " + Short(j[i]) + " in " + Short(j) +
                            ": a colour's channels run from 0 to 1");
    }
    return {v[0], v[1], v[2], v[3]};
}

Color32 ReadColor32(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 4) throw DataError(where + "expected a colour of four bytes [r, g, b, a], got " + Short(j));
    uint8_t v[4];
    for (std::size_t i = 0; i < 4; ++i) v[i] = static_cast<uint8_t>(ReadInt(j[i], where, 0, 255));
    return {v[0], v[1], v[2], v[3]};
}

// Null means no texture. A name without a picture behind it stops the load here, instead of
// showing up later when the ground is drawn.
TextureRef ReadTexture(const Json& j, const std::string& where) {
    if (j.is_null()) return {};
    TextureRef t{ReadString(j, where)};
    if (Resources::TexturePath(t.Name).empty())
        throw DataError(where + "no texture " + Quote(t.Name) + " (.png or .jpg) in " + Resources::Path("textures"));
    return t;
}

// Returns null for a key left out, and the callers then keep the default. A key that is there with
// the value null still gives a pointer. The pointer leads into j, so it lasts no longer than j.
const Json* Get(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// A file named in the data: plain names only, beside the data file.
std::string DataFilePath(const Json& j, const std::string& where) {
    const std::string name = ReadString(j, where);
    // The name is joined to the terrain folder's path, so separators and ".." are refused to keep
    // the file within that folder.
    if (name.empty() || name.find("..") != std::string::npos || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        throw DataError(where + "a file name in terrain/, without folders, got " + Quote(name));
    const std::string path = Resources::Path("terrain/" + name);
    if (!fs::is_regular_file(path)) throw DataError(where + "no file " + Quote(name) + " in " + Resources::Path("terrain"));
    return path;
}

// Lower case, so "HILLS.PNG" is taken as a PNG too. The character goes in as unsigned because
// tolower is not defined for negative values.
std::string Ending(const std::string& path) {
    std::string e = fs::path(path).extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

// A decoded picture, row by row with the channels of a pixel side by side. Both depths are kept in
// 16-bit numbers without scaling, so a value has to be divided by Max() to get 0 to 1.
struct Image {
    int Width = 0, Height = 0, Channels = 0;
    bool Wide = false;                           // 16 bits a channel
    std::vector<uint16_t> Pixels;                // channel values, 0..255 or 0..65535
    float Max() const { return Wide ? 65535.f : 255.f; }
};

Image ReadPng(const std::string& path, const std::string& where, int width, int height) {
    const std::string file = fs::path(path).filename().string();
    Image img;
    // Only the header is read here, so a picture of the wrong kind or size is refused before its
    // pixels are decoded.
    if (!stbi_info(path.c_str(), &img.Width, &img.Height, &img.Channels))
        throw DataError(where + Quote(file) + " is not an image stb_image can read: " + stbi_failure_reason());
    if (Ending(path) != ".png") throw DataError(where + Quote(file) + " must be a PNG");
    if (img.Width != width || img.Height != height)
        throw DataError(where + Quote(file) + " is " + std::to_string(img.Width) + " x " + std::to_string(img.Height) +
                        " pixels; the map needs " + std::to_string(width) + " x " + std::to_string(height));
    // stb_image converts to the depth of the function called. A 16-bit file must go through
    // stbi_load_16, or its lower 8 bits would be lost.
    img.Wide = stbi_is_16_bit(path.c_str()) != 0;
    const std::size_t count = static_cast<std::size_t>(img.Width) * img.Height * img.Channels;
    int w = 0, h = 0, n = 0;
    if (img.Wide) {
        // The last 0 asks for the channels the file has, with none added or dropped, to match the
        // count worked out above.
        stbi_us* data = stbi_load_16(path.c_str(), &w, &h, &n, 0);
        if (!data) throw DataError(where + Quote(file) + ": " + stbi_failure_reason());
        img.Pixels.assign(data, data + count);
        stbi_image_free(data);
    } else {
        stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 0);
        if (!data) throw DataError(where + Quote(file) + ": " + stbi_failure_reason());
        img.Pixels.assign(data, data + count);
        stbi_image_free(data);
    }
    return img;
}

// Returns heights as fractions from 0 to 1, whichever kind of file they come from. The file must
// have exactly res by res samples; nothing is resampled.
HeightBlock ReadHeights(const std::string& path, const std::string& where, int res) {
    const std::string file = fs::path(path).filename().string();
    const std::string ending = Ending(path);
    HeightBlock block(res, res);
    if (ending == ".r16" || ending == ".raw") {
        const auto bytes = fs::file_size(path);
        // Raw files have no header, so the length is the one thing that can show a wrong
        // resolution. For 65 x 65 samples it must be 8450 bytes.
        const auto expected = static_cast<std::uintmax_t>(res) * res * 2;
        if (bytes != expected)
            throw DataError(where + Quote(file) + " is " + std::to_string(bytes) + " bytes; " + std::to_string(res) + " x " +
                            std::to_string(res) + " samples of 16 bits need " + std::to_string(expected));
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Catches a read that stopped early, before the loop below indexes up to the expected
        // length.
        if (raw.size() != expected) throw DataError(where + Quote(file) + " could not be read whole");
        // The low byte comes first: the bytes 0 and 128 make 128 * 256 = 32768, which is about 0.5
        // of the full height.
        for (std::size_t i = 0; i < block.Cells.size(); ++i)
            block.Cells[i] = static_cast<float>(raw[2 * i] | (raw[2 * i + 1] << 8)) / 65535.f;
        return block;
    }
    if (ending != ".png") throw DataError(where + Quote(file) + ": heights are 16-bit raw (.r16, .raw) or PNG");
    Image img = ReadPng(path, where, res, res);
    if (img.Channels != 1) throw DataError(where + Quote(file) + " has " + std::to_string(img.Channels) + " channels; heights need a greyscale PNG");
    // Dividing by the picture's own maximum lets either depth reach the full height. With a Size.y
    // of 40, one step is about 16 cm in an 8-bit picture and under 1 mm in a 16-bit one.
    for (std::size_t i = 0; i < block.Cells.size(); ++i) block.Cells[i] = static_cast<float>(img.Pixels[i]) / img.Max();
    return block;
}

DetailPrototype ReadDetailPrototype(const Json& j, const std::string& where, const TerrainData::TemplateLookup& templates) {
    CheckKeys(j, {"Texture", "Prototype", "UsePrototypeMesh", "RenderMode", "MinWidth", "MaxWidth", "MinHeight",
                  "MaxHeight", "HealthyColor", "DryColor"}, where);
    // Starts from the struct's defaults, and each key that is present replaces one of them.
    DetailPrototype p;
    if (const Json* v = Get(j, "Texture")) p.Texture = ReadTexture(*v, where + "Texture: ");
    if (const Json* v = Get(j, "Prototype"); v && !v->is_null()) p.Prototype = templates(ReadString(*v, where + "Prototype: "));
    if (const Json* v = Get(j, "UsePrototypeMesh")) p.UsePrototypeMesh = ReadBool(*v, where + "UsePrototypeMesh: ");
    if (const Json* v = Get(j, "RenderMode")) {
        const std::string mode = ReadString(*v, where + "RenderMode: ");
        if (mode == "GrassBillboard") p.RenderMode = DetailRenderMode::GrassBillboard;
        else if (mode == "Grass") p.RenderMode = DetailRenderMode::Grass;
        else if (mode == "VertexLit") p.RenderMode = DetailRenderMode::VertexLit;
        else throw DataError(where + "RenderMode: expected \"GrassBillboard\", \"Grass\" or \"VertexLit\", got " + Quote(mode));
    }
    if (const Json* v = Get(j, "MinWidth")) p.MinWidth = ReadFloat(*v, where + "MinWidth: ");
    if (const Json* v = Get(j, "MaxWidth")) p.MaxWidth = ReadFloat(*v, where + "MaxWidth: ");
    if (const Json* v = Get(j, "MinHeight")) p.MinHeight = ReadFloat(*v, where + "MinHeight: ");
    if (const Json* v = Get(j, "MaxHeight")) p.MaxHeight = ReadFloat(*v, where + "MaxHeight: ");
    if (const Json* v = Get(j, "HealthyColor")) p.HealthyColor = ReadColor(*v, where + "HealthyColor: ");
    if (const Json* v = Get(j, "DryColor")) p.DryColor = ReadColor(*v, where + "DryColor: ");
    // Tested at the end, when both keys have been read. A Prototype given as null counts as
    // missing here.
    if (p.UsePrototypeMesh && !p.Prototype) throw DataError(where + "UsePrototypeMesh needs a Prototype");
    return p;
}

// The prototypes argument is how many tree prototypes the terrain has, which sets the highest
// index a tree may name.
TreeInstance ReadTree(const Json& j, const std::string& where, int prototypes) {
    CheckKeys(j, {"Position", "WidthScale", "HeightScale", "Rotation", "Color", "LightmapColor", "Prototype"}, where);
    TreeInstance t;
    const Json* position = Get(j, "Position");
    if (!position) throw DataError(where + "a tree needs a Position (fractions of the terrain's size)");
    t.Position = ReadVector<3>(*position, where + "Position: ");
    if (const Json* v = Get(j, "WidthScale")) t.WidthScale = ReadFloat(*v, where + "WidthScale: ");
    if (const Json* v = Get(j, "HeightScale")) t.HeightScale = ReadFloat(*v, where + "HeightScale: ");
    if (const Json* v = Get(j, "Rotation")) t.Rotation = ReadFloat(*v, where + "Rotation: ");
    if (const Json* v = Get(j, "Color")) t.Color = ReadColor32(*v, where + "Color: ");
    if (const Json* v = Get(j, "LightmapColor")) t.LightmapColor = ReadColor32(*v, where + "LightmapColor: ");
    if (const Json* v = Get(j, "Prototype")) {
        // With no prototypes the range would run from 0 to -1, so this case gets a message of its
        // own.
        if (prototypes == 0) throw DataError(where + "Prototype: the terrain has no TreePrototypes");
        t.PrototypeIndex = ReadInt(*v, where + "Prototype: ", 0, prototypes - 1);
    } else if (prototypes == 0) {
        // Leaving the key out does not help a terrain without prototypes: the default index would
        // point at nothing.
        throw DataError(where + "a tree needs TreePrototypes to draw from");
    }
    return t;
}

// Builds the data through its public setters. The order matters: the counts of layers, detail
// prototypes and tree prototypes must be set before the maps and trees that are checked against
// them. A fault throws out of here, and the half-built data goes with it.
std::shared_ptr<TerrainData> Build(const Json& j, const TerrainData::TemplateLookup& templates) {
    CheckKeys(j, {"HeightmapResolution", "Size", "Heights", "AlphamapResolution", "Layers", "Splat", "DetailResolution",
                  "DetailPrototypes", "Detail", "WavingGrass", "TreePrototypes", "Trees"}, "");
    const Json* res = Get(j, "HeightmapResolution");
    const Json* size = Get(j, "Size");
    if (!res || !size) throw DataError("HeightmapResolution and Size are needed");
    TerrainData::Settings s;
    s.HeightmapResolution = ReadInt(*res, "HeightmapResolution: ", 2, TerrainData::MaxResolution);
    s.Size = ReadVector<3>(*size, "Size: ");
    if (!(s.Size.x > 0.f && s.Size.y > 0.f && s.Size.z > 0.f)) throw DataError("Size: every side must be above 0, got " + Short(*size));
    // By default there is one splat cell and one detail cell for each square between height
    // samples: 65 samples give 64. The smallest heightmap, 2, still gives 1, which is allowed.
    s.AlphamapResolution = s.DetailResolution = s.HeightmapResolution - 1;
    if (const Json* v = Get(j, "AlphamapResolution")) s.AlphamapResolution = ReadInt(*v, "AlphamapResolution: ", 1, TerrainData::MaxResolution);
    if (const Json* v = Get(j, "DetailResolution")) s.DetailResolution = ReadInt(*v, "DetailResolution: ", 1, TerrainData::MaxResolution);
    auto data = std::make_shared<TerrainData>(s);

    // Without this key the ground stays flat at 0. ReadHeights returns a block of the full
    // resolution, so it fits the map exactly.
    if (const Json* v = Get(j, "Heights")) data->SetHeights(ReadHeights(DataFilePath(*v, "Heights: "), "Heights: ", s.HeightmapResolution));

    // Splat layers and their maps.
    if (const Json* v = Get(j, "Layers")) {
        if (!v->is_array()) throw DataError("Layers: expected a list, got " + Short(*v));
        std::vector<TerrainLayer> layers;
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string where = "Layers: item " + std::to_string(i) + ": ";
            const Json& l = (*v)[i];
            CheckKeys(l, {"Texture", "TileSize", "TileOffset"}, where);
            TerrainLayer layer;
            if (const Json* t = Get(l, "Texture")) layer.Texture = ReadTexture(*t, where + "Texture: ");
            if (const Json* t = Get(l, "TileSize")) layer.TileSize = ReadVector<2>(*t, where + "TileSize: ");
            if (const Json* t = Get(l, "TileOffset")) layer.TileOffset = ReadVector<2>(*t, where + "TileOffset: ");
            if (!(layer.TileSize.x > 0.f && layer.TileSize.y > 0.f)) throw DataError(where + "TileSize: both sides must be above 0");
            layers.push_back(layer);
        }
        // This also gives the first layer full weight throughout, which is the look of a terrain
        // whose file has layers but no Splat.
        data->SetLayers(std::move(layers));
    }
    if (const Json* v = Get(j, "Splat")) {
        const int count = data->AlphamapLayers();
        // Rounded up to whole maps of four: 4 layers need one map, 5 need two. With no layers the
        // list has to be empty.
        const std::size_t maps = static_cast<std::size_t>((count + 3) / 4);
        if (!v->is_array() || v->size() != maps)
            throw DataError("Splat: " + std::to_string(count) + " layers need a list of " + std::to_string(maps) + " PNG maps (four layers each), got " + Short(*v));
        SplatBlock weights(s.AlphamapResolution, s.AlphamapResolution, count);
        for (std::size_t m = 0; m < maps; ++m) {
            const std::string where = "Splat: item " + std::to_string(m) + ": ";
            Image img = ReadPng(DataFilePath((*v)[m], where), where, s.AlphamapResolution, s.AlphamapResolution);
            const int first = static_cast<int>(m) * 4;
            // The last map may have channels to spare: with 5 layers, map 1 starts at layer 4 and
            // just its first channel is read. A picture with fewer channels limits it as well, so
            // three channels write nothing for the fourth layer of their map.
            const int used = std::min(img.Channels, count - first);
            for (int row = 0; row < s.AlphamapResolution; ++row)
                for (int col = 0; col < s.AlphamapResolution; ++col)
                    for (int c = 0; c < used; ++c)
                        weights(row, col, first + c) =
                            static_cast<float>(img.Pixels[(static_cast<std::size_t>(row) * s.AlphamapResolution + col) * img.Channels + c]) / img.Max();
        }
        // Set once after all maps are read, because SetAlphamaps takes only blocks that carry
        // every layer.
        data->SetAlphamaps(weights);
    }

    // Detail prototypes and their layers.
    if (const Json* v = Get(j, "DetailPrototypes")) {
        if (!v->is_array()) throw DataError("DetailPrototypes: expected a list, got " + Short(*v));
        std::vector<DetailPrototype> prototypes;
        for (std::size_t i = 0; i < v->size(); ++i)
            prototypes.push_back(ReadDetailPrototype((*v)[i], "DetailPrototypes: item " + std::to_string(i) + ": ", templates));
        data->SetDetailPrototypes(std::move(prototypes));
    }
    if (const Json* v = Get(j, "Detail")) {
        // The count comes from the prototypes set above, so a file with Detail but no
        // DetailPrototypes passes only with an empty list.
        const int count = data->DetailLayerCount();
        if (!v->is_array() || static_cast<int>(v->size()) != count)
            throw DataError("Detail: " + std::to_string(count) + " detail prototypes need a list of " + std::to_string(count) + " greyscale PNGs, got " + Short(*v));
        for (int layer = 0; layer < count; ++layer) {
            const std::string where = "Detail: item " + std::to_string(layer) + ": ";
            const std::string path = DataFilePath((*v)[static_cast<std::size_t>(layer)], where);
            Image img = ReadPng(path, where, s.DetailResolution, s.DetailResolution);
            // The pixel value itself is the density and is not scaled by Max(), so a pixel of 7
            // means 7. A 16-bit picture would give numbers on another scale and is refused.
            if (img.Channels != 1 || img.Wide)
                throw DataError(where + Quote(fs::path(path).filename().string()) + ": a detail layer is an 8-bit greyscale PNG");
            DetailBlock block(s.DetailResolution, s.DetailResolution);
            std::copy(img.Pixels.begin(), img.Pixels.end(), block.Cells.begin());
            data->SetDetailLayer(layer, block);
        }
    }
    if (const Json* v = Get(j, "WavingGrass")) {
        // A key left out keeps the value the new data started with.
        CheckKeys(*v, {"Speed", "Amount", "Strength", "Tint"}, "WavingGrass: ");
        if (const Json* t = Get(*v, "Speed")) data->WavingGrass.Speed = ReadFloat(*t, "WavingGrass: Speed: ");
        if (const Json* t = Get(*v, "Amount")) data->WavingGrass.Amount = ReadFloat(*t, "WavingGrass: Amount: ");
        if (const Json* t = Get(*v, "Strength")) data->WavingGrass.Strength = ReadFloat(*t, "WavingGrass: Strength: ");
        if (const Json* t = Get(*v, "Tint")) data->WavingGrass.Tint = ReadColor(*t, "WavingGrass: Tint: ");
    }

    // Trees.
    if (const Json* v = Get(j, "TreePrototypes")) {
        if (!v->is_array()) throw DataError("TreePrototypes: expected a list, got " + Short(*v));
        std::vector<TreePrototype> prototypes;
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string where = "TreePrototypes: item " + std::to_string(i) + ": ";
            const Json& p = (*v)[i];
            CheckKeys(p, {"Template", "Scale"}, where);
            TreePrototype proto;
            const Json* t = Get(p, "Template");
            if (!t) throw DataError(where + "a tree prototype needs a Template");
            proto.Template.Name = ReadString(*t, where + "Template: ");
            // The name is looked up while loading, through the function given to Load. The name is
            // kept beside the result.
            proto.Template.Prototype = templates(proto.Template.Name);
            if (const Json* sc = Get(p, "Scale")) proto.Scale = ReadFloat(*sc, where + "Scale: ");
            prototypes.push_back(std::move(proto));
        }
        data->SetTreePrototypes(std::move(prototypes));
    }
    if (const Json* v = Get(j, "Trees")) {
        if (!v->is_array()) throw DataError("Trees: expected a list, got " + Short(*v));
        std::vector<TreeInstance> trees;
        trees.reserve(v->size());
        // Taken after SetTreePrototypes, so each tree is checked against the final list. It is 0
        // when the file has no TreePrototypes, and then ReadTree refuses the first tree.
        const int prototypes = static_cast<int>(data->TreePrototypes().size());
        for (std::size_t i = 0; i < v->size(); ++i)
            trees.push_back(ReadTree((*v)[i], "Trees: item " + std::to_string(i) + ": ", prototypes));
        // Passed as one list, so the cells are worked out once and not after each tree.
        data->SetTreeInstances(std::move(trees));
    }
    return data;
}

} // namespace

// Each call reads the file again and returns data of its own, with no cache in between. The
// templates function turns names in the file into loaded templates and is used only during the
// call.
std::shared_ptr<TerrainData> TerrainData::Load(std::string_view name, const TemplateLookup& templates) {
    const std::string folder = Resources::Path("terrain");
    if (name.empty() || name.find("..") != std::string_view::npos || name.find('/') != std::string_view::npos)
        throw DataError("terrain data " + Quote(name) + ": expected a plain name of a file in " + folder);
    const std::string path = Resources::Path("terrain/" + std::string(name) + ".json");
    std::error_code ignored;                              // a name too long is no file either
    // The form with an error code returns false where the other would throw, so odd names end in
    // the same message as missing files.
    if (!std::filesystem::is_regular_file(path, ignored))
        throw DataError("no terrain data " + Quote(name) + " (" + std::string(name) + ".json) in " + folder);
    const Json j = SceneLoader::ReadJsonFile(path);      // names the file and the place of any fault
    try {
        return Build(j, templates);
    } catch (const DataError& e) {
        // Build's messages name the key but not the file, so the path is put in front, as in
        // "hills.json: Size: expected a list of 3 numbers" with the full path.
        throw DataError(path + ": " + e.what());
    }
}
