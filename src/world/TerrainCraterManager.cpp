/*
 * Marks the terrain where something bursts or burns. SmallExplosion and MediumExplosion each pick
 * a Crater, and Explode passes its height checks before it writes the dent, then scorches the
 * splat map and ends with the trees. The depth limit comes from OriginTerrainHeights, which
 * SetOriginTerrain fills from ActiveCraterTerrain, so Explode refuses bursts until that has run.
 * Fire takes its own path: CheckTreesNearFire blackens trees and starts one TreeFireTimer for
 * each. Trees are altered in place and not removed, so the indices from TreesNear stay good
 * through both loops.
 */
#include "world/TerrainCraterManager.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "platform/World.h"
#include "world/TerrainModManager.h"
#include "world/TreeManager.h"

TerrainCraterManager* TerrainCraterManager::Instance = nullptr;

struct TerrainCraterManager::Crater {
    int Margin;                 // cells from the edge within which a burst leaves no mark
    int HeightHalf;             // the height block reaches this many cells each way
    const float* Weights;       // (2 × HeightHalf + 1)², row-major
    // Counted in splat-map cells, a grid with its own resolution, so the scorch does not scale
    // with the height block.
    int ScorchHalf;
    float RowFalloff;           // scorch share lost per row and per column from the middle
    float ColumnFalloff;
};

namespace {

// With the default DepthStd and DepthFactor the middle loses 1.5 × 0.003 = 0.0045 of the terrain's
// height, 0.45 m where Size().y is 100.
constexpr float SmallWeights[] = {0.8f, 1.0f, 0.8f,
                                  1.0f, 1.5f, 1.0f,
                                  0.8f, 1.0f, 0.8f};
constexpr float MediumWeights[] = {0.4f, 0.6f, 0.8f, 0.6f, 0.4f,
                                   0.6f, 1.5f, 1.5f, 1.5f, 0.6f,
                                   0.8f, 1.5f, 2.0f, 1.5f, 0.8f,
                                   0.6f, 1.5f, 1.5f, 1.5f, 0.6f,
                                   0.4f, 0.6f, 0.8f, 0.6f, 0.4f};

// A share drawn from [0, 0.1).
float Noise() {
    const float u = Random::Value() * 0.1f;
    // If the draw reaches 0.1, the largest float below it is returned, which keeps the upper end
    // open.
    return u < 0.1f ? u : std::nextafter(0.1f, 0.f);
}

// The trees standing strictly within range of the point, in index order: the terrain's lookup gives
// those of the cells around it, and their exact distance decides.
void TreesNear(const Terrain& terrain, const Vector3& position, float range, std::vector<int>& indices) {
    // The box is slightly larger than the range (5 m gives 5.015 m), so rounding does not lose a
    // tree near the limit; fabs keeps its corners in order for a negative range.
    const Vector3 reach(std::fabs(range) * 1.001f + 0.01f);
    const TerrainData& data = terrain.Data();
    data.TreesInArea(terrain.Normalise(position - reach), terrain.Normalise(position + reach), indices);
    std::erase_if(indices, [&](int i) {
        const Vector3 d = terrain.TreeWorldPosition(data.GetTreeInstance(i)) - position;
        // At range 5 a tree exactly 5 m away is dropped, as 25 < 25 fails; the negated test also
        // drops a distance that is not a number.
        return !(glm::dot(d, d) < range * range);
    });
}

} // namespace

void TerrainCraterManager::OnCreate() { Instance = this; }

// The string is the name that Describe registers for SetOriginTerrain, so the two must change
// together.
void TerrainCraterManager::OnStart() { Invoke("SetOriginTerrain", 3.f); }

void TerrainCraterManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TerrainCraterManager::SetOriginTerrain() {
    if (Terrain* terrain = ActiveCraterTerrain.Get()) OriginTerrainHeights = terrain->Data().GetHeights();
}

// Looks the point up on ActiveCraterTerrain, whichever terrain the burst is on. On false, metres
// is left untouched.
bool TerrainCraterManager::OriginHeight(const Vector3& position, float& metres) const {
    const Terrain* terrain = ActiveCraterTerrain.Get();
    if (!terrain || OriginTerrainHeights.Rows == 0) return false;
    const Vector2 f = terrain->Normalise(position);
    const int resolution = terrain->Data().HeightmapResolution();
    const int column = TerrainModManager::CellOf(f.x, resolution), row = TerrainModManager::CellOf(f.y, resolution);
    // A burst off the captured ground has no starting height to bound it: it leaves no crater.
    if (row < 0 || column < 0 || row >= OriginTerrainHeights.Rows || column >= OriginTerrainHeights.Columns) return false;
    // The captured heights are fractions of the terrain's height; the product is in metres, as
    // Explode needs for its comparison with GetHeight.
    metres = OriginTerrainHeights(row, column) * terrain->Data().Size().y;
    return true;
}

void TerrainCraterManager::SmallExplosion(const Vector3& position, Terrain& terrain) {
    static const Crater small{5, 1, SmallWeights, 2, 0.2f, 0.1f};
    Explode(position, terrain, small);
}

void TerrainCraterManager::MediumExplosion(const Vector3& position, Terrain& terrain) {
    static const Crater medium{7, 2, MediumWeights, 3, 0.1f, 0.1f};
    Explode(position, terrain, medium);
}

// An early return here also skips the scorch and the trees, so with ExplosionCratersOn off, or at
// full depth, a burst fells nothing even when TreeDestructionOn is set.
void TerrainCraterManager::Explode(const Vector3& position, Terrain& terrain, const Crater& crater) {
    if (!ExplosionCratersOn) return;
    TerrainData& data = terrain.Data();
    const Vector2 f = terrain.Normalise(position);
    const int resolution = data.HeightmapResolution();
    const int C = TerrainModManager::CellOf(f.x, resolution), R = TerrainModManager::CellOf(f.y, resolution);
    // On a 513-cell map a margin of 5 lets cells 5 to 508 through.
    if (C < crater.Margin || R < crater.Margin || C > resolution - crater.Margin || R > resolution - crater.Margin)
        return;
    const int half = crater.HeightHalf, side = 2 * half + 1;
    HeightBlock block = data.GetHeights(C - half, R - half, side, side);
    if (block.Rows != side || block.Columns != side) return;   // would reach past the map
    float origin = 0.f;
    if (!OriginHeight(position, origin)) return;
    // Only the middle cell is tested, as it stands before this dent: with 50 m captured and a
    // limit of 2 m, a middle at 48 m or lower refuses the burst.
    if (!(data.GetHeight(C, R) > origin - MaxCraterDepth)) return;   // as deep as it may go
    const float unit = DepthStd * DepthFactor;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) block(row, column) -= crater.Weights[row * side + column] * unit;
    data.SetHeights(C - half, R - half, block);

    // The scorch is a blend of ground textures 0 and 1, so a terrain with fewer than two gets the
    // dent alone.
    if (data.AlphamapLayers() >= 2) {
        const int splatResolution = data.AlphamapResolution();
        const int M = TerrainModManager::CellOf(f.x, splatResolution), T = TerrainModManager::CellOf(f.y, splatResolution);
        const int s = crater.ScorchHalf, width = 2 * s + 1;
        SplatBlock scorch = data.GetAlphamaps(M - s, T - s, width, width);
        // A scorch block of another size is not written, but the dent stays and the trees are
        // still checked.
        if (scorch.Rows == width && scorch.Columns == width) {
            for (int i = 0; i < width; ++i)
                for (int j = 0; j < width; ++j) {
                    const float a = 0.3f + Noise();
                    // Without noise, the small crater's middle has b = 0.3 + 0.4 + 0.2 = 0.9
                    // against a = 0.3, so texture 1 gets 0.75; at its corners both are 0.3 and
                    // share equally. The medium corner, 3 cells out, still has b = 0.1, so the
                    // shares stay positive and a + b is never zero.
                    const float b = 0.3f + Noise() + crater.RowFalloff * static_cast<float>(2 - std::abs(j - s)) +
                                    crater.ColumnFalloff * static_cast<float>(2 - std::abs(i - s));
                    scorch(j, i, 0) = a / (a + b);
                    scorch(j, i, 1) = b / (a + b);
                }
            data.SetAlphamaps(M - s, T - s, scorch);
        }
    }
    CheckTreesNearExplosion(position, 5.f, terrain);
}

void TerrainCraterManager::CheckTreesNearExplosion(const Vector3& position, float range, Terrain& terrain) {
    if (!TreeDestructionOn) return;
    TerrainData& data = terrain.Data();
    TreeManager* templates = TreeManager::Instance;
    std::vector<int> near;
    TreesNear(terrain, position, range, near);
    for (int i : near) {
        TreeInstance tree = data.GetTreeInstance(i);
        // A felled tree has scale 0, so a second burst does not fell it again.
        if (!(tree.HeightScale > 0.1f)) continue;
        const Vector3 at = terrain.TreeWorldPosition(tree);
        tree.HeightScale = 0.f;
        data.SetTreeInstance(i, tree);
        // Without a TreeManager or a template for this prototype the tree still drops to zero
        // height, with nothing put in its place.
        const TemplateRef* felled = templates ? templates->FelledTemplate(tree.PrototypeIndex) : nullptr;
        if (felled && *felled) Instantiate(*felled, at, Quaternion(1.f, 0.f, 0.f, 0.f));
    }
}

void TerrainCraterManager::CheckTreesNearFire(const Vector3& position, float range, Terrain& terrain) {
    if (!TreeFireDmgOn) return;
    TerrainData& data = terrain.Data();
    std::vector<int> near;
    TreesNear(terrain, position, range, near);
    for (int i : near) {
        TreeInstance tree = data.GetTreeInstance(i);
        if (tree.Color.G == 0) continue;   // burnt already
        const Vector3 at = terrain.TreeWorldPosition(tree);
        // Zero green is the mark the test above looks for, so a second fire does not start another
        // timer for this tree.
        tree.Color = Color32{0, 0, 0, 1};
        data.SetTreeInstance(i, tree);
        StartRoutine(&TerrainCraterManager::TreeFireTimer, at);
    }
}

// The position is taken by value because the routine outlives the call that started it; a
// reference to the caller's local would dangle after the wait.
Routine TerrainCraterManager::TreeFireTimer(Vector3 at) {
    co_await Wait(3.f);
    // Looked up after the wait, so a manager that went away in those 3 s is seen as null.
    TreeManager* templates = TreeManager::Instance;
    if (templates && templates->TreeFirePine) Instantiate(templates->TreeFirePine, at, Quaternion(1.f, 0.f, 0.f, 0.f));
}

void TerrainCraterManager::Describe(TypeInfo<TerrainCraterManager>& t) {
    t.Field("ExplosionCratersOn", &TerrainCraterManager::ExplosionCratersOn)
        .Field("TreeDestructionOn", &TerrainCraterManager::TreeDestructionOn)
        .Field("TreeFireDmgOn", &TerrainCraterManager::TreeFireDmgOn)
        .Field("ActiveCraterTerrain", &TerrainCraterManager::ActiveCraterTerrain)
        .Field("MaxCraterDepth", &TerrainCraterManager::MaxCraterDepth)
        .Field("DepthStd", &TerrainCraterManager::DepthStd)
        .Field("DepthFactor", &TerrainCraterManager::DepthFactor)
        .Method("SetOriginTerrain", &TerrainCraterManager::SetOriginTerrain)
        .Routine("TreeFireTimer", &TerrainCraterManager::TreeFireTimer);
}

REGISTER_COMPONENT(TerrainCraterManager);
