// The sandbox battlefield generator on a small tile: heights shaped by the water and hill levels,
// tree budgets by density and trees only above 31 m, grass by its chance, and a two-layer ground
// texture that stays within 0..1.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "frame/GameManager.h"
#include "platform/Terrain.h"
#include "support/TestWorld.h"
#include "world/TerrainCraterManager.h"
#include "world/TerrainSandboxGen.h"

namespace {

// 65 samples a side over 128 m, 100 m high; 64 splat and detail cells; row 0 and column 0 of every
// map hold marks the generator must leave.
struct Field {
    // The world comes first because members are built in the order they are declared: Ground is
    // looked up in it, and the two Instance pointers below must be read after the scene has
    // loaded.
    TestWorld W;
    Terrain& Ground;
    TerrainSandboxGen& Gen = *TerrainSandboxGen::Instance;
    GameManager& Game = *GameManager::Instance;

    explicit Field(uint32_t seed = 1)
        : W(TestWorld::Load("tests/scenes/world/generator.json", {.Seed = seed})),
          Ground(*W.Find("Ground").GetComponent<Terrain>()) {
        TerrainData::Settings s;
        s.HeightmapResolution = 65;
        s.Size = Vector3(128.f, 100.f, 128.f);
        s.AlphamapResolution = 64;
        s.DetailResolution = 64;
        auto data = std::make_shared<TerrainData>(s);
        // Every sample starts at 0.3, which is 30 m of the 100 m height; the height test looks for
        // this value again in row 0 and column 0.
        data->SetHeights(HeightBlock(65, 65, 0.3f));
        data->SetLayers({TerrainLayer{}, TerrainLayer{}, TerrainLayer{}});
        // The texture test expects this 0.2 to survive in row 0, in column 0 and throughout layer
        // 2.
        data->SetAlphamaps(SplatBlock(64, 64, 3, 0.2f));
        data->SetTreePrototypes({TreePrototype{}, TreePrototype{}, TreePrototype{}});
        data->SetDetailPrototypes({DetailPrototype{}, DetailPrototype{}, DetailPrototype{}});
        // Every cell starts at 5 plants, so a zero found by the grass test was written by
        // GenerateGrass and is not just an empty map.
        data->SetDetailLayer(0, DetailBlock(64, 64, 5));
        Ground.SetData(data);
        // The run at creation on the bare tile scaled the budgets already: back to the defaults.
        Gen.MaxPineTreeTotal = 16000;
        Gen.MaxPineTreeTallTotal = 6000;
        Gen.MaxBirchTreeTotal = 0;
    }
    TerrainData& Data() { return Ground.Data(); }
};

TEST(SandboxGenerator, HeightsFollowTheWaterAndHillLevelsAndLeaveRowAndColumnZero) {
    struct Case {
        float Water, Hills, Low, High;
    };
    // Low and High are fractions of the 100 m height: the first case allows 8.8 m to 11.2 m.
    const Case cases[] = {
        {4, 0, 0.088f, 0.112f},          // 0.088 + 0.016 + 0.008 at most
        {0, 4, 0.096f, 0.22f},
        {2, 2, 0.092f, 0.166f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("water " + std::to_string(c.Water) + ", hills " + std::to_string(c.Hills));
        Field f;
        f.Game.SandboxTerrainWater = c.Water;
        f.Game.SandboxTerrainHills = c.Hills;
        f.Gen.GenerateTerrainHeightmap();
        EXPECT_GE(f.Gen.TerrainNoiceFactor, 0.7f);
        EXPECT_LE(f.Gen.TerrainNoiceFactor, 1.1f);
        const HeightBlock h = f.Data().GetHeights();
        // The mark of 0.3 lies above the highest High, 0.22, so a generated height written into
        // row 0 or column 0 could not pass for it.
        for (int i = 0; i < 65; ++i) {
            EXPECT_FLOAT_EQ(h(0, i), 0.3f);
            EXPECT_FLOAT_EQ(h(i, 0), 0.3f);
        }
        for (int r = 1; r < 65; ++r)
            for (int col = 1; col < 65; ++col) {
                EXPECT_GE(h(r, col), c.Low - 1e-6f);
                EXPECT_LE(h(r, col), c.High + 1e-6f);
            }
    }
}

TEST(SandboxGenerator, TreeBudgetsScaleByDensityAndTreesStandOnlyAbove31Metres) {
    struct Case {
        float Density;
        int Pines, TallPines;
    };
    // Density 2 keeps the default budgets, 0 takes a quarter of them (16000 to 4000, 6000 to 1500)
    // and 4 doubles them; 5 gives the same budgets as 2.
    const Case cases[] = {{0, 4000, 1500}, {2, 16000, 6000}, {4, 32000, 12000}, {5, 16000, 6000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("density " + std::to_string(c.Density));
        Field f;
        // The west half 20 m high, the east half 50 m.
        HeightBlock h(65, 65, 0.2f);
        // Columns run along x, so 33 to 64 are the east side. Column 32 stays at 20 m, and the
        // step up to 50 m falls between the two samples.
        for (int r = 0; r < 65; ++r)
            for (int col = 33; col < 65; ++col) h(r, col) = 0.5f;
        f.Data().SetHeights(h);
        f.Game.SandboxTerrainTrees = c.Density;
        f.Gen.GenerateTrees();
        // The scaled budgets are read from the same fields the fixture sets, so each case needs a
        // new Field that starts again from 16000 and 6000.
        EXPECT_EQ(f.Gen.MaxPineTreeTotal, c.Pines);
        EXPECT_EQ(f.Gen.MaxPineTreeTallTotal, c.TallPines);
        EXPECT_EQ(f.Gen.MaxBirchTreeTotal, 0);
        int byKind[3] = {0, 0, 0};
        for (const TreeInstance& tree : f.Data().TreeInstances()) {
            ++byKind[tree.PrototypeIndex];
            // A tree's position is a fraction of the tile, and 65 samples make 64 steps: x = 0.52
            // gives 33.28, sample 33, on the 50 m side. The height is taken at the nearest sample,
            // not blended between samples.
            EXPECT_GT(f.Data().GetHeight(static_cast<int>(std::nearbyint(tree.Position.x * 64)),
                                         static_cast<int>(std::nearbyint(tree.Position.z * 64))), 31.f);
            EXPECT_FLOAT_EQ(tree.WidthScale, tree.HeightScale);
        }
        // For the smallest budget, 4000, this asks for more than 1000 pines where about 2000 are
        // likely, which leaves wide room for chance.
        EXPECT_GT(byKind[0], c.Pines / 4) << "about half the pines land on the high half";
        EXPECT_LT(byKind[0], c.Pines + 1);
        EXPECT_GT(byKind[1], 0);
        EXPECT_LE(byKind[2], 1) << "an empty birch budget still makes one attempt";
    }
}

TEST(SandboxGenerator, GrassGrowsByItsChanceAwayFromTheEdgesAndBareGround) {
    struct Case {
        float Frequency, Factor;
    };
    // Chances of 0 and 1 make the outcome of each cell certain, so the map can be checked cell by
    // cell whatever the seed; only the amount, 1 to 8, may vary.
    for (const Case& c : {Case{0.f, 2.f}, Case{1.f, 2.f}}) {
        SCOPED_TRACE("frequency " + std::to_string(c.Frequency));
        Field f;
        // Bare ground (layer 1 at 0.5) over the east half of the splat map.
        SplatBlock splat(64, 64, 3, 0.f);
        for (int r = 0; r < 64; ++r)
            for (int col = 0; col < 64; ++col) splat(r, col, col < 32 ? 0 : 1) = 1.f;
        f.Data().SetAlphamaps(splat);
        f.Gen.GrassFrequency = c.Frequency;
        f.Gen.GrassFactor = c.Factor;
        f.Gen.GenerateGrass(0);
        const DetailBlock grass = f.Data().GetDetailLayer(0);
        for (int r = 0; r < 64; ++r)
            for (int col = 0; col < 64; ++col) {
                // The last row needs its own limit, but the last column does not: column 63
                // already lies in the bare half that starts at 32.
                const bool grows = c.Frequency > 0.f && r > 0 && col > 0 && r < 63 && col < 32;
                if (grows) {
                    EXPECT_GE(grass(r, col), 1);
                    EXPECT_LE(grass(r, col), 8);
                } else {
                    EXPECT_EQ(grass(r, col), 0) << "row " << r << ", column " << col;
                }
            }
    }
}

TEST(SandboxGenerator, GroundTextureLayersStayWithinZeroToOneAndSumToOne) {
    Field f;
    f.Gen.GenerateTextures();
    const SplatBlock splat = f.Data().GetAlphamaps();
    int full = 0;
    for (int r = 0; r < 64; ++r)
        for (int col = 0; col < 64; ++col) {
            const float a = splat(r, col, 0), b = splat(r, col, 1);
            // Only layers 0 and 1 share the sum of 1; layer 2 is not part of it and keeps its
            // starting value.
            EXPECT_FLOAT_EQ(splat(r, col, 2), 0.2f);
            if (r == 0 || col == 0) {
                EXPECT_FLOAT_EQ(a, 0.2f);
                continue;
            }
            EXPECT_GE(a, 0.f);
            EXPECT_LE(a, 1.f);
            EXPECT_GE(b, 0.f);
            // No upper limit is checked for b alone: with a at least 0, this sum already holds it
            // to 1 within the tolerance.
            EXPECT_NEAR(a + b, 1.f, 1e-6f);
            // The comparison is exact on purpose, since it counts cells stopped at 1 and not those
            // that merely come near it.
            full += a == 1.f;
        }
    EXPECT_GT(full, 0) << "where the noise runs high, layer 0 stops at 1";
}

TEST(SandboxGenerator, AtTheStartTheCratersTakeTheGeneratedTile) {
    Field f;
    f.W.Frames(1);
    // SetData gave the tile new data but kept the component, so the address of the same Terrain is
    // the right thing to compare.
    EXPECT_EQ(TerrainCraterManager::Instance->ActiveCraterTerrain.Get(), &f.Ground);
}

} // namespace
