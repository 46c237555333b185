// Blasts dig craters into the tile they hit and set the trees near a fire alight, each while its
// setting is on.
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/Terrain.h"
#include "support/TestWorld.h"
#include "world/TerrainCraterManager.h"

namespace {

// Sets off blasts and fires through the crater manager, then reads the result back from the
// ground's heights, the trees' colours and the number of flames. Each case builds its own Tile, so
// no dent or burnt tree carries over. W must stay the first member: members initialise in
// declaration order, and the scene has to be loaded before Ground is looked up in it and Instance
// is dereferenced.
struct Tile {
    TestWorld W = TestWorld::Load("tests/scenes/services/craters.json");
    Terrain& Ground = *W.Find("Ground").GetComponent<Terrain>();
    TerrainCraterManager& Craters = *TerrainCraterManager::Instance;
};

TEST(Craters, AMediumBlastDigsABowlOfItsDepthAndRadiusAndNothingWhenSwitchedOff) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "craters on" : "craters off");
        Tile t;
        // Raise the ground to 15 m so there is room to dig.
        TerrainData& data = t.Ground.Data();
        data.SetHeights(HeightBlock(data.HeightmapResolution(), data.HeightmapResolution(), 0.5f));
        t.Craters.ExplosionCraters = on;
        t.Craters.MediumExplosion(32.f, 15.f, 32.f, t.Ground);
        EXPECT_NEAR(t.Ground.SampleHeight({32, 0, 32}), on ? 14.4f : 15.f, 1e-3f);
        // Halfway to the 4 m rim the dent is a quarter of the 0.6 m depth, 0.15 m, as 0.6 × (1 -
        // 2/4)² gives; a straight-sided cone would give 0.3 m.
        EXPECT_NEAR(t.Ground.SampleHeight({34, 0, 32}), on ? 14.85f : 15.f, 1e-3f);
        EXPECT_NEAR(t.Ground.SampleHeight({36, 0, 32}), 15.f, 1e-3f) << "beyond the rim";
        EXPECT_NEAR(t.Ground.SampleHeight({32, 0, 28}), 15.f, 1e-3f);
    }
}

TEST(Craters, ABlastAtTheTileEdgeDigsOnlyWhatLiesOnTheTile) {
    Tile t;
    TerrainData& data = t.Ground.Data();
    data.SetHeights(HeightBlock(data.HeightmapResolution(), data.HeightmapResolution(), 0.5f));
    t.Craters.MediumExplosion(0.f, 15.f, 64.f, t.Ground);
    EXPECT_NEAR(t.Ground.SampleHeight({0, 0, 64}), 14.4f, 1e-3f);
    // The centre lies 10 m outside, more than the 4 m radius, so even the nearest edge keeps its
    // 15 m.
    t.Craters.MediumExplosion(-10.f, 15.f, 32.f, t.Ground);      // off the tile
    EXPECT_NEAR(t.Ground.SampleHeight({0, 0, 32}), 15.f, 1e-3f);
}

TEST(TreeFires, TreesCloserThanTheRadiusBurnOnceAndTheOthersStayGreen) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "tree fires on" : "tree fires off");
        Tile t;
        TerrainData& data = t.Ground.Data();
        data.SetTreePrototypes({TreePrototype{}});
        TreeInstance tree;
        tree.Color = {40, 120, 40, 255};
        // The fire at 32 m with radius 5 m is 0, 3.2 and 6.4 m from them, so only the first two
        // catch.
        for (float x : {0.5f, 0.55f, 0.6f}) {            // 32 m, 35.2 m and 38.4 m along x
            tree.Position = {x, 0.f, 0.5f};
            data.AddTreeInstance(tree);
        }
        ASSERT_EQ(data.TreeInstanceCount(), 3);
        t.Craters.TreeFireDamage = on;
        t.Craters.CheckTreesNearFire(32.f, 0.f, 32.f, 5.f, t.Ground);
        t.Craters.CheckTreesNearFire(32.f, 0.f, 32.f, 5.f, t.Ground);   // burning trees do not catch again
        const Color32 green = {40, 120, 40, 255};
        EXPECT_EQ(data.GetTreeInstance(0).Color == green, !on);
        EXPECT_EQ(data.GetTreeInstance(1).Color == green, !on);
        EXPECT_EQ(data.GetTreeInstance(2).Color, green);
        // Counted before any time passes; a second catch would make it 4.
        EXPECT_EQ(t.W.Count("TreeFire"), on ? 2 : 0);
        t.W.Seconds(61);
        EXPECT_EQ(t.W.Count("TreeFire"), 0) << "the flames die down";
    }
}

} // namespace
