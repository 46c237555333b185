/*
 * Holds the generation steps shared by the single terrain, the masters and the tiles. Each step
 * reads a whole map or list from the terrain data, changes its copy and writes it back in one
 * call. The steps depend on one another through that data: trees read heights, grass reads splat
 * weights and detail layers. Levels and season come from the game state, and the steps have a
 * fallback for when there is none.
 */
#include "world/TerrainSandboxSteps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "frame/GameManager.h"
#include "platform/Log.h"
#include "platform/Noise.h"
#include "platform/Random.h"
#include "platform/TerrainData.h"

namespace TerrainSandboxSteps {

namespace {

int Nearest(double x) {
    // Rounding instead of cutting keeps 1000 times 0.65 at 650 although the float 0.65 lies
    // slightly below it. The clamp keeps huge values inside the range of int.
    const double n = std::nearbyint(x);
    return static_cast<int>(std::clamp(n, -1.0e9, 1.0e9));
}

} // namespace

float Relief(TerrainData& data) {
    HeightBlock heights = data.GetHeights();
    // The factor stretches or tightens the broad noise, so hills differ in width from run to run.
    // It is returned for the caller to keep.
    const float f = Random::Range(0.7f, 1.1f);
    const GameManager* game = GameManager::Instance;
    // Row 0 and column 0 keep what the terrain holds.
    for (int r = 1; r < heights.Rows; ++r)
        for (int c = 1; c < heights.Columns; ++c) {
            const float fr = static_cast<float>(r), fc = static_cast<float>(c);
            // Each water step lowers the base by 0.002, and the hill level scales the broad noise.
            // With water 2, hills 1 and both noises at 0.5, this gives 0.092 + 0.1 * 0.5 * 0.41 =
            // 0.1125, and the fine noise below brings it to 0.1165.
            float h = game ? 0.096f - 0.002f * game->SandboxTerrainWater +
                                 0.1f * Noise::Perlin(0.01f * f * fr, 0.01f * f * fc) * (0.25f * game->SandboxTerrainHills + 0.16f)
                           : 0.08f + 0.1f * Noise::Perlin(0.01f * fr, 0.01f * fc);
            h += 0.008f * Noise::Perlin(0.05f * fr, 0.06f * fc);
            heights(r, c) = h;
        }
    data.SetHeights(heights);
    return f;
}

void Trees(TerrainData& data, TreeBudgets& budgets, int heightMapRes, Vector3& lastTreePos) {
    const GameManager* game = GameManager::Instance;
    static constexpr float Scales[] = {0.25f, 0.65f, 1.f, 1.5f, 2.f};
    // Without the game state, -1 matches no entry and the budgets stand.
    const float level = game ? game->SandboxTerrainTrees : -1.f;
    for (int i = 0; i < 5; ++i) {
        if (level != static_cast<float>(i)) continue;   // any other level leaves the budgets
        budgets.Pine = Nearest(budgets.Pine * static_cast<double>(Scales[i]));
        budgets.PineTall = Nearest(budgets.PineTall * static_cast<double>(Scales[i]));
        budgets.Birch = Nearest(budgets.Birch * static_cast<double>(Scales[i]));
    }
    struct Pass {
        int Budget, Prototype;
        float Continue, MinSize;
    };
    // The passes are built after the scaling, so they carry the scaled budgets. Prototype numbers
    // 0, 1 and 2 have to match the order of the terrain's tree prototypes.
    const Pass passes[] = {{budgets.Pine, 0, 0.15f, 0.8f}, {budgets.PineTall, 1, 0.1f, 0.85f}, {budgets.Birch, 2, 0.25f, 0.6f}};
    std::vector<TreeInstance> trees = data.TreeInstances();
    for (const Pass& pass : passes) {
        // The budget limits tries, not trees: a candidate on low ground uses one up and plants
        // nothing.
        for (int i = 0; i <= pass.Budget; ++i) {
            Vector3 candidate;
            // With 0.15, about 85 in 100 candidates step near the last one and the rest jump
            // anywhere on the map. A step is at most 0.004 of the terrain's size along each axis,
            // which is 2 m on a 500 m tile.
            if (Random::Value() > pass.Continue) {
                const float dx = Random::Range(-0.004f, 0.004f);
                const float dz = Random::Range(-0.004f, 0.004f);
                candidate = lastTreePos + Vector3(dx, 0.f, dz);
            } else {
                // C++ leaves the order of argument evaluation open, so drawing x in its own
                // statement fixes which draw is x and which is z.
                const float x = Random::Value();
                candidate = Vector3(x, 0.f, Random::Value());
            }
            // Off the map the nearest edge sample answers; the tree keeps the candidate's place.
            const float ground = data.GetHeight(Nearest(static_cast<double>(candidate.x) * heightMapRes),
                                                Nearest(static_cast<double>(candidate.z) * heightMapRes));
            if (ground > 31.f) {
                TreeInstance tree;
                tree.Position = candidate;
                tree.WidthScale = tree.HeightScale = Random::Range(pass.MinSize, 1.f);
                tree.Rotation = 0.f;
                tree.PrototypeIndex = pass.Prototype;
                trees.push_back(tree);
            }
            // The walk moves on even from a rejected candidate, so a cluster can cross low ground.
            // The place carries into the next pass and back to the caller.
            lastTreePos = candidate;
        }
    }
    data.SetTreeInstances(std::move(trees));
}

void Grass(TerrainData& data, int layer, float factor, float frequency) {
    if (layer < 0 || layer >= data.DetailLayerCount()) return;   // no such layer to fill
    const int width = data.DetailResolution();
    // Splat cells per detail cell: a 512 map under 1024 detail cells gives 0.5, so detail row 101
    // falls at 50.5 and reads splat row 50.
    const double k = static_cast<double>(data.AlphamapResolution()) / width;
    const SplatBlock splat = data.GetAlphamaps();
    const auto mask = [&](int index) {
        // A missing layer counts as empty and so blocks nothing.
        return index < data.DetailLayerCount() ? data.GetDetailLayer(index) : DetailBlock(width, width, 0);
    };
    const DetailBlock mask1 = mask(1), mask2 = mask(2);
    const auto weight = [&](int row, int column, int l) {
        // Rounding can land one past the end: with 128 splat rows under 1024 detail rows, row 1022
        // falls at 127.75 and gives 128. Such a cell, or a missing layer, weighs 0.
        if (l >= splat.Layers || row < 0 || column < 0 || row >= splat.Rows || column >= splat.Columns) return 0.f;
        return splat(row, column, l);
    };
    DetailBlock grass(width, width, 0);
    for (int b = 0; b <= width - 2; ++b)
        for (int c = 0; c <= width - 2; ++c) {
            const int sr = Nearest(k * b), sc = Nearest(k * c);
            if (weight(sr, sc, 1) > 0.2f || weight(sr, sc, 2) > 0.1f || mask1(b, c) >= 1 || mask2(b, c) >= 1) continue;
            const float u = Random::Value();
            // Row 0 and column 0 stay bare, as do the last row and column, which the loops leave
            // out. A factor of 2 gives counts from 1 to 8.
            if (b > 0 && c > 0 && u < frequency)
                grass(b, c) = Nearest(Random::Range(0.5f * factor, 4.f * factor));
        }
    data.SetDetailLayer(layer, grass);
}

void SetPines(TerrainData& data, const TemplateRef& pine, const TemplateRef& tallPine) {
    std::vector<TreePrototype> trees = data.TreePrototypes();
    // The size checks let a terrain with fewer than two prototypes through; those from index 2 on
    // stay as they are.
    if (trees.size() > 0) trees[0].Template = pine;
    if (trees.size() > 1) trees[1].Template = tallPine;
    data.SetTreePrototypes(std::move(trees));
}

void SeasonPines(TerrainData& data) {
    const GameManager* game = GameManager::Instance;
    if (!game) return;
    bool snow = false;
    // Mode 0 goes by the mission's type, where only 1 means snow; other modes go by the sandbox
    // type, where 0 and 1 do. A number outside the list or the range keeps the stored pines.
    if (game->GameMode == 0) {
        const int mission = game->MissionCurrent;
        if (mission < 0 || static_cast<std::size_t>(mission) >= game->MissionTerrainType.size()) return;
        snow = game->MissionTerrainType[static_cast<std::size_t>(mission)] == 1;
    } else {
        const int s = game->SandboxTerrainType;
        if (s < 0 || s > 4) return;
        snow = s <= 1;
    }
    if (snow) SetPines(data, game->PineTreeSnow, game->PineTreeTallSnow);
    else SetPines(data, game->PineTreeGreen, game->PineTreeTallGreen);
}

void Textures(TerrainData& data) {
    if (data.AlphamapLayers() < 2) return;
    SplatBlock splat = data.GetAlphamaps();
    const int width = splat.Columns;
    for (int r = 1; r < width; ++r)
        for (int c = 1; c < width; ++c) {
            // Clamped: where the noise passes 0.375 the raw share would leave 0..1.
            const float a = std::clamp(0.7f + 0.8f * Noise::Perlin(0.05f * r, 0.05f * c), 0.f, 1.f);
            // The two shares add up to 1: noise of 0.25 gives 0.9 and 0.1. Row 0 and column 0 keep
            // their stored paint.
            splat(r, c, 0) = a;
            splat(r, c, 1) = 1.f - a;
        }
    data.SetAlphamaps(splat);
}

bool CopyBlock(const TerrainData& master, TerrainData& tile, int x, int y) {
    const int size = tile.HeightmapResolution();
    // The block has to lie wholly inside the master: a tile of 513 samples fits a master of 2049
    // at column 1536, since 1536 + 513 = 2049, but not at 1537.
    if (x < 0 || y < 0 || x + size > master.HeightmapResolution() || y + size > master.HeightmapResolution()) return false;
    return tile.SetHeights(master.GetHeights(x, y, size, size));
}

void CopyTile(const TerrainData& master, TerrainData& tile, int x, int y, std::string_view tileName, std::string_view masterName) {
    if (CopyBlock(master, tile, x, y)) return;
    Log::ErrorLine(Log::Concat("scene data: tile ", tileName, " takes the block of ", tile.HeightmapResolution(), " samples at column ",
                               x, ", row ", y, ", outside the map of ", master.HeightmapResolution(), " samples of its master ",
                               masterName, "; it keeps its own heights"));
}

} // namespace TerrainSandboxSteps
