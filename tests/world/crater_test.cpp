// Bursts dent the ground down to 2 m below where it lay 3 s into the scene, scorch the ground
// texture and fell the trees near them; fire grenades blacken trees and set them burning; felled
// trees settle and are cleared away once the player is far.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "support/TestWorld.h"
#include "world/TerrainCraterManager.h"

namespace {

// Both tiles 64 m square with a sample every 2 m and a splat cell every 2 m, raised to 15 m; the
// main tile carries four tree prototypes and three splat layers, the third holding 0.25.
struct Tile {
    TestWorld W = TestWorld::Load("tests/scenes/world/craters.json");
    Terrain& Ground = *W.Find("Ground").GetComponent<Terrain>();
    Terrain& Other = *W.Find("Other").GetComponent<Terrain>();
    TerrainCraterManager& Craters = *TerrainCraterManager::Instance;

    explicit Tile(bool captured = true) {
        for (Terrain* t : {&Ground, &Other}) {
            auto data = std::make_shared<TerrainData>(TerrainData::Settings{});
            data->SetHeights(HeightBlock(33, 33, 0.5f));
            data->SetLayers({TerrainLayer{}, TerrainLayer{}, TerrainLayer{}});
            SplatBlock splat(32, 32, 3, 0.f);
            for (int r = 0; r < 32; ++r)
                for (int c = 0; c < 32; ++c) splat(r, c, 0) = 0.75f, splat(r, c, 2) = 0.25f;
            data->SetAlphamaps(splat);
            data->SetTreePrototypes({TreePrototype{}, TreePrototype{}, TreePrototype{}, TreePrototype{}});
            t->SetData(data);
        }
        if (captured) W.Seconds(3.1);
    }
    void AddTree(float x, float z, int prototype = 0, float heightScale = 1.f, Color32 colour = {40, 120, 40, 255}) {
        TreeInstance tree;
        tree.Position = Vector3(x / 64.f, 0.f, z / 64.f);
        tree.HeightScale = heightScale;
        tree.Color = colour;
        tree.PrototypeIndex = prototype;
        Ground.Data().AddTreeInstance(tree);
    }
    float Height(float x, float z) { return Ground.Data().GetHeight(static_cast<int>(x / 2), static_cast<int>(z / 2)); }
    int Felled() { return W.Count("PineTreeFall") + W.Count("PineTreeTallFall") + W.Count("BirchTreeFall"); }
};

TEST(Craters, EachBurstDentsItsBlockByItsWeights) {
    struct Case {
        const char* Name;
        bool Medium;
        float X, Z;     // metres from the corner; every 2 m is a sample
        float Centre, Corner, Outside;
    };
    // One unit of weight is 0.003 of the 30 m height: 0.09 m.
    const Case cases[] = {
        {"small", false, 32, 32, 1.5f * 0.09f, 0.8f * 0.09f, 0.f},
        {"medium", true, 32, 32, 2.0f * 0.09f, 0.4f * 0.09f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Tile t;
        const Vector3 at(c.X, 15.f, c.Z);
        if (c.Medium) t.Craters.MediumExplosion(at, t.Ground);
        else t.Craters.SmallExplosion(at, t.Ground);
        const float reach = c.Medium ? 4.f : 2.f;
        EXPECT_NEAR(t.Height(c.X, c.Z), 15.f - c.Centre, 1e-4f);
        EXPECT_NEAR(t.Height(c.X - reach, c.Z + reach), 15.f - c.Corner, 1e-4f);
        EXPECT_NEAR(t.Height(c.X + reach + 2.f, c.Z), 15.f - c.Outside, 1e-4f);
        // The scorch: ground layers 0 and 1 within 0..1 summing to 1, the third layer untouched.
        const TerrainData& data = t.Ground.Data();
        const int half = c.Medium ? 3 : 2;
        for (int r = 16 - half; r <= 16 + half; ++r)
            for (int col = 16 - half; col <= 16 + half; ++col) {
                const float a = data.AlphamapWeight(col, r, 0), b = data.AlphamapWeight(col, r, 1);
                EXPECT_GT(a, 0.f);
                EXPECT_LT(a, 1.f);
                EXPECT_NEAR(a + b, 1.f, 1e-5f);
                EXPECT_FLOAT_EQ(data.AlphamapWeight(col, r, 2), 0.25f);
            }
        EXPECT_LT(data.AlphamapWeight(16, 16, 0), 0.4f) << "the scorch is strongest in the middle";
        EXPECT_FLOAT_EQ(data.AlphamapWeight(16 + half + 1, 16, 0), 0.75f);
    }
}

TEST(Craters, BurstsThatLeaveNothing) {
    struct Case {
        const char* Name;
        bool Captured, On, Medium, OnOther;
        float X, Z;
    };
    const Case cases[] = {
        {"craters off", true, false, true, false, 32, 32},
        {"before the 3 s capture", false, true, true, false, 32, 32},
        {"small burst 4 cells from the edge", true, true, false, false, 8, 32},
        {"small burst 4 cells from the far edge", true, true, false, false, 32, 56},
        {"medium burst 6 cells from the edge", true, true, true, false, 32, 12},
        {"burst off the captured ground", true, true, true, true, 232, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Tile t(c.Captured);
        t.AddTree(c.X, c.Z);
        t.Craters.ExplosionCratersOn = c.On;
        Terrain& hit = c.OnOther ? t.Other : t.Ground;
        const auto heights = hit.Data().GetHeights();
        const auto splat = hit.Data().GetAlphamaps();
        const Vector3 at(c.X, 15.f, c.Z);
        if (c.Medium) t.Craters.MediumExplosion(at, hit);
        else t.Craters.SmallExplosion(at, hit);
        EXPECT_EQ(hit.Data().GetHeights().Cells, heights.Cells);
        EXPECT_EQ(hit.Data().GetAlphamaps().Weights, splat.Weights);
        EXPECT_FLOAT_EQ(t.Ground.Data().GetTreeInstance(0).HeightScale, 1.f);
        t.W.Frames(1);
        EXPECT_EQ(t.Felled(), 0);
    }
    // One cell further in each digs.
    Tile t;
    t.Craters.SmallExplosion(Vector3(10.f, 15.f, 32.f), t.Ground);
    t.Craters.MediumExplosion(Vector3(32.f, 15.f, 14.f), t.Ground);
    EXPECT_LT(t.Height(10, 32), 15.f);
    EXPECT_LT(t.Height(32, 14), 15.f);
}

TEST(Craters, RepeatedBurstsDigTwoMetresBelowTheStartingGroundAndThenLeaveNothing) {
    Tile t;
    const Vector3 at(32.f, 15.f, 32.f);
    // 0.135 m a burst: the fifteenth takes the spot past 13 m; the sixteenth finds it too deep.
    for (int i = 0; i < 15; ++i) t.Craters.SmallExplosion(at, t.Ground);
    const float bottom = t.Height(32, 32);
    EXPECT_LE(bottom, 13.f);
    EXPECT_GT(bottom, 13.f - 0.135f);
    t.AddTree(33.f, 32.f);
    const auto splat = t.Ground.Data().GetAlphamaps();
    t.Craters.SmallExplosion(at, t.Ground);
    EXPECT_FLOAT_EQ(t.Height(32, 32), bottom);
    EXPECT_EQ(t.Ground.Data().GetAlphamaps().Weights, splat.Weights) << "no scorch";
    EXPECT_FLOAT_EQ(t.Ground.Data().GetTreeInstance(0).HeightScale, 1.f) << "no tree felled";
}

TEST(FelledTrees, TreesWithinFiveMetresFallOnceByTheirKind) {
    Tile t;
    t.AddTree(36.f, 32.f, 0);          // 4 m off
    t.AddTree(32.f, 28.5f, 1);         // 3.5 m off
    t.AddTree(30.f, 32.f, 2);
    t.AddTree(32.f, 34.f, 3);          // a kind without a felled tree
    t.AddTree(38.f, 32.f, 0);          // 6 m off
    t.AddTree(31.f, 32.f, 0, 0.05f);   // too small to count
    for (int i = 0; i < 2; ++i) t.Craters.SmallExplosion(Vector3(32.f, 15.f, 32.f), t.Ground);
    t.W.Frames(1);
    const TerrainData& data = t.Ground.Data();
    for (int i : {0, 1, 2, 3}) EXPECT_FLOAT_EQ(data.GetTreeInstance(i).HeightScale, 0.f) << "tree " << i;
    EXPECT_FLOAT_EQ(data.GetTreeInstance(4).HeightScale, 1.f);
    EXPECT_FLOAT_EQ(data.GetTreeInstance(5).HeightScale, 0.05f);
    EXPECT_EQ(t.W.Count("PineTreeFall"), 1);
    EXPECT_EQ(t.W.Count("PineTreeTallFall"), 1);
    EXPECT_EQ(t.W.Count("BirchTreeFall"), 1);

    // With the switch off a blast still dents but fells nothing.
    Tile quiet;
    quiet.Craters.TreeDestructionOn = false;
    quiet.AddTree(33.f, 32.f);
    quiet.Craters.SmallExplosion(Vector3(32.f, 15.f, 32.f), quiet.Ground);
    EXPECT_FLOAT_EQ(quiet.Ground.Data().GetTreeInstance(0).HeightScale, 1.f);
    EXPECT_LT(quiet.Height(32, 32), 15.f);
}

TEST(FelledTrees, ATreeSettlesAndIsClearedOnlyOnceThePlayerIsOverAHundredMetresOff) {
    Tile t;
    t.AddTree(33.f, 32.f);
    t.Craters.SmallExplosion(Vector3(32.f, 15.f, 32.f), t.Ground);   // at 3.1 s
    t.W.Seconds(3.2);
    Object& tree = t.W.Find("PineTreeFall");
    EXPECT_TRUE(tree.GetComponent<Rigidbody>()->IsKinematic);
    EXPECT_FALSE(tree.GetComponent<CapsuleCollider>()->Enabled());
    // 99 m from where it lies when it is first looked at, 60 s after it fell.
    t.W.Seconds(55);
    Object& player = t.W.Find("Player");
    player.GetTransform().SetPosition(tree.GetTransform().Position() + Vector3(99.f, 0.f, 0.f));
    t.W.Seconds(2);
    ASSERT_NE(t.W.TryFind("PineTreeFall"), nullptr) << "the player is near at 60 s";
    player.GetTransform().SetPosition(tree.GetTransform().Position() + Vector3(0.f, 0.f, 101.f));
    t.W.Seconds(19.5);
    EXPECT_NE(t.W.TryFind("PineTreeFall"), nullptr) << "not looked at again before 80 s";
    t.W.Seconds(1);
    EXPECT_EQ(t.W.TryFind("PineTreeFall"), nullptr);
}

TEST(TreeFires, TreesWithinRangeTurnBlackOnceAndBurnThreeSecondsLater) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "tree fires on" : "tree fires off");
        Tile t;
        t.Craters.TreeFireDmgOn = on;
        t.AddTree(32.f, 32.f, 2);                          // a birch burns as a pine does
        t.AddTree(35.f, 32.f, 0, 0.f);                     // hidden, still blackened
        t.AddTree(32.f, 35.f, 0, 1.f, {0, 0, 0, 1});       // burnt already
        t.AddTree(37.f, 32.f);                             // 5 m off: out of range
        t.Craters.CheckTreesNearFire(32.f, 15.f, 32.f, 5.f, t.Ground);
        t.Craters.CheckTreesNearFire(32.f, 15.f, 32.f, 5.f, t.Ground);   // black trees do not catch again
        const TerrainData& data = t.Ground.Data();
        const Color32 black = {0, 0, 0, 1}, green = {40, 120, 40, 255};
        EXPECT_EQ(data.GetTreeInstance(0).Color, on ? black : green);
        EXPECT_EQ(data.GetTreeInstance(1).Color, on ? black : green);
        EXPECT_EQ(data.GetTreeInstance(3).Color, green);
        t.W.Seconds(2.9);
        EXPECT_EQ(t.W.Count("TreeFire"), 0);
        t.W.Seconds(0.2);
        EXPECT_EQ(t.W.Count("TreeFire"), on ? 2 : 0);
    }
}

} // namespace
