// The terrain facade: how a world point becomes a cell of the height and splat maps, the height
// query and the snap at and past the edge, the pick-axe dent, the dug and ploughed repaints, and a
// planted tree.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Object.h"
#include "platform/Terrain.h"
#include "support/TestWorld.h"
#include "world/TerrainHeightMod.h"
#include "world/TerrainModManager.h"
#include "world/TerrainTextureMod.h"

namespace {

// 128 m square, 32 m high, 64 height samples and 64 splat cells a side: a point x metres in from
// the corner lies at x / 2 cells, so halves fall exactly.
struct Tile {
    // Members initialise in declaration order, so W comes first: it loads the scene, and the
    // references below it point into that world and are good only while this Tile lives.
    TestWorld W = TestWorld::Load("tests/scenes/world/terrain_facade.json");
    Terrain& Ground = *W.Find("Ground").GetComponent<Terrain>();
    TerrainModManager& Facade = *TerrainModManager::Instance;
    TerrainHeightMod& Heights = *W.Find("TerrainModManager").GetComponent<TerrainHeightMod>();
    TerrainTextureMod& Painter = *TerrainTextureMod::Instance;

    Tile() {
        // Each Tile gets terrain data of its own, so a dent, repaint or tree from one test or case
        // never shows in the next.
        TerrainData::Settings s;
        s.HeightmapResolution = 64;
        s.Size = Vector3(128.f, 32.f, 128.f);
        s.AlphamapResolution = 64;
        auto data = std::make_shared<TerrainData>(s);
        // Heights are stored as a fraction of the 32 m: 0.5 everywhere makes flat ground 16 m
        // above the tile's origin.
        data->SetHeights(HeightBlock(64, 64, 0.5f));
        // The third layer is there to show that a repaint leaves it at 0; the second tree
        // prototype makes index 1 a valid one to plant.
        data->SetLayers({TerrainLayer{}, TerrainLayer{}, TerrainLayer{}});
        data->SetTreePrototypes({TreePrototype{}, TreePrototype{}});
        Ground.SetData(data);
    }
    TerrainData& Data() { return Ground.Data(); }
    // A world point this many metres in from the tile's corner.
    static Vector3 In(float x, float z) { return Vector3(-64.f + x, 0.f, -64.f + z); }
};

// Halves show the rounding: 5 m in is 2.5 cells and goes down to 2, while 7 m is 3.5 and goes up
// to 4. 5.1 m is 2.55 and goes to 3.
TEST(TerrainFacade, APointBecomesTheCellOfItsFractionTimesTheResolutionHalvesToEven) {
    struct Case {
        const char* Name;
        float X, Z;                            // metres in from the corner
        int Column, Row;
    } const cases[] = {
        {"on a sample", 8.f, 20.f, 4, 10},
        {"half-way goes to the even cell", 5.f, 7.f, 2, 4},
        {"just past half-way", 5.1f, 6.9f, 3, 3},
        {"the far edge is the resolution, one past the last cell", 128.f, 128.f, 64, 64},
        {"half a cell before the corner goes to 0", -1.f, 0.f, 0, 0},
    };
    Tile t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        t.Heights.ConvertVectorToTerrainInts(Tile::In(c.X, c.Z), nullptr);
        // The names run crosswise to the world axes: DigPosY holds the column, taken from x, and
        // DigPosX the row, taken from z. The painter keeps the same order.
        EXPECT_EQ(t.Heights.DigPosY, c.Column);
        EXPECT_EQ(t.Heights.DigPosX, c.Row);
        t.Painter.ConvertToTerrainInts(Tile::In(c.X, c.Z), &t.Ground);
        EXPECT_EQ(t.Painter.DigPosY, c.Column);
        EXPECT_EQ(t.Painter.DigPosX, c.Row);
    }
    t.Heights.ConvertVectorToTerrainInts(Tile::In(32.f, 96.f), nullptr);
    // The static keeps the last point converted as a fraction of the tile: 32 / 128 and 96 / 128.
    EXPECT_FLOAT_EQ(TerrainHeightMod::TerrainPositionTranslated.x, 0.25f);
    EXPECT_FLOAT_EQ(TerrainHeightMod::TerrainPositionTranslated.z, 0.75f);
}

TEST(TerrainFacade, TheHeightIsTheCellsAboveTheOriginAndTheEdgeCellsAtAndPastTheEdge) {
    Tile t;
    // 64 rows by one column, laid from column 63, row 0. At 0.75 of 32 m this edge stands at 24 m
    // against 16 m inside, so a reading tells which cell it came from.
    HeightBlock edge(64, 1, 0.75f);            // the last column, x = 63
    t.Data().SetHeights(63, 0, edge);
    EXPECT_FLOAT_EQ(t.Facade.GetTerrainHeight(Tile::In(20.f, 20.f)), 16.f) << "the tile's own 10 m not added";
    // 128 m in converts to column 64, which doesn't exist, so the query has to fall back to column
    // 63.
    EXPECT_FLOAT_EQ(t.Facade.GetTerrainHeight(Tile::In(128.f, 40.f)), 24.f) << "the far edge";
    EXPECT_FLOAT_EQ(t.Facade.GetTerrainHeight(Tile::In(500.f, 40.f)), 24.f) << "past it";

    Object& crate = t.W.Find("Crate");         // 14 m in along x, 24 m along z
    t.Facade.SetObjectToTerrainHeight(crate);
    // Unlike the plain query, the snap adds the tile's 10 m: 10 + 16 = 26. x and z stay as they
    // were.
    EXPECT_EQ(crate.GetTransform().Position(), Vector3(-50.f, 26.f, -40.f));
    crate.GetTransform().SetPosition(Vector3(90.f, 0.f, -40.f));
    t.Facade.SetObjectToTerrainHeight(crate);
    // x = 90 is 154 m in from the corner; the edge cell gives 10 + 24 = 34.
    EXPECT_EQ(crate.GetTransform().Position(), Vector3(90.f, 34.f, -40.f)) << "past the edge: the edge cell";
}

TEST(TerrainFacade, ADigDentsTheThreeByThreeCellsByTheirWeightsAndNothingAtTheEdge) {
    Tile t;
    const float f = 0.01f, charge = 2.f;
    t.Facade.Dig(Tile::In(40.f, 60.f), &t.Ground, charge);   // column 20, row 30
    // A reference to the live data, so the later reads see the second dig too.
    const TerrainData& d = t.Data();
    // GetHeight takes (column, row), in metres of the 32 m height.
    EXPECT_NEAR(d.GetHeight(20, 30), (0.5f - 1.5f * f * charge) * 32.f, 1e-4f);
    // The four side cells sink by weight 1.0, here 0.02 of 32 m or 0.64 m; the corners by 0.85, or
    // 0.544 m.
    EXPECT_NEAR(d.GetHeight(21, 30), (0.5f - 1.0f * f * charge) * 32.f, 1e-4f);
    EXPECT_NEAR(d.GetHeight(20, 29), (0.5f - 1.0f * f * charge) * 32.f, 1e-4f);
    EXPECT_NEAR(d.GetHeight(19, 31), (0.5f - 0.85f * f * charge) * 32.f, 1e-4f);
    EXPECT_NEAR(d.GetHeight(21, 29), (0.5f - 0.85f * f * charge) * 32.f, 1e-4f);
    // Two columns from the centre lies outside the three by three and keeps its 16 m.
    EXPECT_FLOAT_EQ(d.GetHeight(22, 30), 16.f);
    t.Facade.Dig(Tile::In(40.f, 60.f), nullptr, 1.f);
    // Charges add up, 2 + 1 = 3: the centre is down 0.045 of 32 m, or 1.44 m, to 14.56 m.
    EXPECT_NEAR(d.GetHeight(20, 30), (0.5f - 1.5f * f * 3.f) * 32.f, 1e-4f) << "a second dig deepens the first";

    // Centre columns 64, 63 and 0, then row -15: in each case at least part of the three by three
    // lies off the map, and the cells still on it must not be dented either.
    for (const Vector3& at : {Tile::In(128.f, 60.f), Tile::In(126.f, 60.f), Tile::In(0.f, 60.f), Tile::In(40.f, -30.f)}) {
        const HeightBlock before = d.GetHeights();
        t.Facade.Dig(at, nullptr, 1.f);
        EXPECT_EQ(d.GetHeights().Cells, before.Cells) << "a dent reaching past the map changes nothing";
    }
}

TEST(TerrainFacade, RepaintsMixBothGroundLayersOverTheirPatchAndLeaveTheRestAlone) {
    struct Case {
        const char* Name;
        int OffSet;
        bool Field;
        // 40 m and 60 m give column 20 and row 30; OffSet 1 moves the patch back one cell both
        // ways. Half is the reach either side of the centre, so 2 means 5 by 5 cells and 6 means
        // 13 by 13.
        int Row, Column, Half;                 // the patch painted around the cell at (40, 60)
    } const cases[] = {
        {"dug soil", 0, false, 30, 20, 2},
        {"dug soil moved by OffSet 1", 1, false, 29, 19, 2},
        {"a ploughed field", 0, true, 30, 20, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Tile t;
        t.Painter.OffSet = c.OffSet;
        // The repaints take no point: they work round the cell left by the last conversion, so
        // this call has to come first.
        t.Painter.ConvertToTerrainInts(Tile::In(40.f, 60.f), &t.Ground);
        if (c.Field) t.Painter.FieldTextureChange(&t.Ground);
        else t.Painter.DigTextureChange(&t.Ground);
        const SplatBlock map = t.Data().GetAlphamaps();
        int painted = 0;
        for (int r = 0; r < 64; ++r)
            for (int col = 0; col < 64; ++col) {
                const bool inside = std::abs(r - c.Row) <= c.Half && std::abs(col - c.Column) <= c.Half;
                EXPECT_FLOAT_EQ(map(r, col, 2), 0.f);
                if (!inside) {
                    // ASSERT ends the test at the first stray cell instead of reporting thousands.
                    ASSERT_FLOAT_EQ(map(r, col, 0), 1.f) << r << "," << col;
                    continue;
                }
                ++painted;
                EXPECT_NEAR(map(r, col, 0) + map(r, col, 1), 1.f, 1e-6f);
                // The first layer keeps about 0.27 to 0.36 of each painted cell, so the second
                // layer always has the larger share.
                EXPECT_GE(map(r, col, 0), 0.3f / 1.1f - 1e-6f);
                EXPECT_LE(map(r, col, 0), 0.4f / 1.1f + 1e-6f);
            }
        // 25 cells for dug soil and 169 for a field: the expected patch lies wholly on the map.
        EXPECT_EQ(painted, (2 * c.Half + 1) * (2 * c.Half + 1));
    }
    Tile t;
    const SplatBlock before = t.Data().GetAlphamaps();
    t.Painter.ConvertToTerrainInts(Tile::In(4.f, 60.f), &t.Ground);   // column 2: the field reaches -4
    t.Painter.FieldTextureChange(&t.Ground);
    // PlowField takes the point itself. 126 m is column 63, so the field would reach column 69.
    t.Facade.PlowField(Tile::In(126.f, 60.f));
    EXPECT_EQ(t.Data().GetAlphamaps().Weights, before.Weights) << "a patch past the edge paints nothing";
}

TEST(TerrainFacade, APlantedTreeStandsWhereItWasPlantedScaledAlikeInWidthAndHeight) {
    Tile t;
    // The scale is known only by its range, so twenty trees are tried; planting on the same spot
    // adds a tree each time.
    for (int i = 0; i < 20; ++i) t.Facade.PlantTree(Tile::In(32.f, 96.f), 1, &t.Ground);
    ASSERT_EQ(t.Data().TreeInstanceCount(), 20);
    for (const TreeInstance& tree : t.Data().TreeInstances()) {
        // Tree positions are fractions of the tile, not metres: 32 / 128 and 96 / 128, with height
        // 0.
        EXPECT_EQ(tree.Position, Vector3(0.25f, 0.f, 0.75f));
        EXPECT_EQ(tree.PrototypeIndex, 1);
        EXPECT_FLOAT_EQ(tree.WidthScale, tree.HeightScale);
        EXPECT_GE(tree.WidthScale, 0.8f);
        EXPECT_LE(tree.WidthScale, 1.f);
        EXPECT_FLOAT_EQ(tree.Rotation, 0.f);
    }
}

} // namespace
