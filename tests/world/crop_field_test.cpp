// Crop fields on the detail layers of a 64 m terrain of 32 cells: the square field, the grow cycle
// of a plantation field on the stored cell, grass growing and drying over a whole layer, and the
// grass clearing that needs three ground textures; a patch off the layer or a missing layer
// changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "support/TestWorld.h"
#include "world/TerrainDetailMod.h"

namespace {

struct Field {
    TestWorld W = TestWorld::Empty();
    Terrain* Ground = nullptr;
    TerrainDetailMod* Detail = nullptr;

    Field() {
        Ground = W->CreateObject("Ground").AddComponent<Terrain>();
        Ground->Data().SetDetailPrototypes(std::vector<DetailPrototype>(5));
        Detail = W->CreateObject("TerrainDetailMod").AddComponent<TerrainDetailMod>();
    }
    DetailBlock Layer(int layer) const { return Ground->Data().GetDetailLayer(layer); }
    void Fill(int layer, const std::function<int(int, int)>& density) {
        DetailBlock cells = Layer(layer);
        for (int r = 0; r < cells.Rows; ++r)
            for (int c = 0; c < cells.Columns; ++c) cells(r, c) = density(r, c);
        Ground->Data().SetDetailLayer(layer, cells);
    }
    // The point whose cell, less the offset of 1, is (column x, row y): 2 m a cell.
    static Vector3 AtCell(int x, int y) { return {2.f * (x + 1) + 0.2f, 0.f, 2.f * (y + 1) + 0.2f}; }
};

bool InSquare(int row, int column, int x, int y, int half) { return std::abs(row - y) <= half && std::abs(column - x) <= half; }

TEST(CropFields, ASquareFieldRaisesItsOneHundredAndSixtyNineCellsBySixtyFourAndTwiceTo128) {
    Field f;
    f.Detail->QuelmiraPlantField(Field::AtCell(15, 12), 2, f.Ground);
    ASSERT_EQ(f.Detail->TerrainCoordPosX, 15);
    ASSERT_EQ(f.Detail->TerrainCoordPosY, 12);
    const DetailBlock layer = f.Layer(2);
    int planted = 0;
    for (int r = 0; r < layer.Rows; ++r)
        for (int c = 0; c < layer.Columns; ++c) {
            EXPECT_EQ(layer(r, c), InSquare(r, c, 15, 12, 6) ? 64 : 0) << "row " << r << ", column " << c;
            planted += layer(r, c) > 0 ? 1 : 0;
        }
    EXPECT_EQ(planted, 169);
    f.Detail->QuelmiraPlantField(Field::AtCell(15, 12), 2, f.Ground);
    EXPECT_EQ(f.Layer(2)(12, 15), 128);
}

TEST(CropFields, AFieldWithinSixCellsOfTheEdgeOrOnAMissingLayerIsNotPlantedAtAll) {
    struct Case {
        int X, Y, Layer;
    };
    for (const Case& c : {Case{5, 15, 1}, Case{15, 26, 1}, Case{6, 25, 9}, Case{15, 15, 5}}) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y << " layer " << c.Layer);
        Field f;
        f.Detail->QuelmiraPlantField(Field::AtCell(c.X, c.Y), c.Layer, f.Ground);
        f.Detail->FieldPlantSeedlings({}, c.Layer);
        for (int layer = 0; layer < 5; ++layer)
            for (int v : f.Layer(layer).Cells) ASSERT_EQ(v, 0);
    }
}

// The steps of a plantation field on the cell stored last: seedlings and growth add 16, removal
// empties what is planted, harvest takes 2 from planted cells and leaves empty ones alone.
TEST(CropFields, TheGrowCycleWorksOnTheStoredCellsSquarePatch) {
    struct Case {
        const char* Step;
        std::function<void(TerrainDetailMod&)> Run;
        int Before, After;
    };
    const Case cases[] = {
        {"seedlings", [](TerrainDetailMod& d) { d.FieldPlantSeedlings({}, 4); }, 0, 16},
        {"growth", [](TerrainDetailMod& d) { d.FieldGrowth({}, 4); }, 16, 32},
        {"removal", [](TerrainDetailMod& d) { d.FieldRemoveSeedlings({}, 4); }, 16, 0},
        {"harvest", [](TerrainDetailMod& d) { d.FieldHarvest({}, 4); }, 2, 0},
        {"harvest of an empty cell", [](TerrainDetailMod& d) { d.FieldHarvest({}, 4); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Step);
        Field f;
        f.Detail->ConvertPosition(Field::AtCell(14, 14), f.Ground);
        f.Fill(4, [&](int, int) { return c.Before; });
        c.Run(*f.Detail);
        const DetailBlock layer = f.Layer(4);
        for (int r = 0; r < layer.Rows; ++r)
            for (int col = 0; col < layer.Columns; ++col)
                ASSERT_EQ(layer(r, col), InSquare(r, col, 14, 14, 6) ? c.After : c.Before) << r << ", " << col;
    }
}

// Over a whole layer: grass grows only where it stands; drought never takes a cell below 1 and
// never fills an empty one.
TEST(CropFields, GrassGrowsWhereItStandsAndDroughtLeavesOneOrNothing) {
    struct Case {
        bool Drought;
        int Before, After;
    };
    for (const Case& c : {Case{false, 0, 0}, Case{false, 1, 2}, Case{false, 7, 8}, Case{true, 0, 0}, Case{true, 1, 1},
                          Case{true, 2, 1}, Case{true, 9, 8}}) {
        SCOPED_TRACE(testing::Message() << (c.Drought ? "drought " : "growth ") << c.Before);
        Field f;
        f.Detail->ConvertPosition(Field::AtCell(3, 3), f.Ground);
        f.Fill(0, [&](int, int) { return c.Before; });
        if (c.Drought) f.Detail->DroughtDecreaseAllPatches(0);
        else f.Detail->GrassGrowthAllPatches(0);
        for (int v : f.Layer(0).Cells) ASSERT_EQ(v, c.After);
    }
}

TEST(CropFields, TheGrassClearingEmptiesFiveByFiveCellsOnlyOnATerrainOfThreeGroundTextures) {
    for (int textures : {2, 3}) {
        SCOPED_TRACE(textures);
        Field f;
        f.Ground->Data().SetLayers(std::vector<TerrainLayer>(textures));
        f.Detail->ConvertPosition(Field::AtCell(10, 20), f.Ground);
        f.Fill(3, [](int, int) { return 5; });
        f.Detail->FieldClearGrassAllSecttions(3);
        const DetailBlock layer = f.Layer(3);
        int cleared = 0;
        for (int r = 0; r < layer.Rows; ++r)
            for (int c = 0; c < layer.Columns; ++c) {
                const bool inPatch = textures >= 3 && InSquare(r, c, 10, 20, 2);
                ASSERT_EQ(layer(r, c), inPatch ? 0 : 5);
                cleared += layer(r, c) == 0 ? 1 : 0;
            }
        EXPECT_EQ(cleared, textures >= 3 ? 25 : 0);
    }
}

} // namespace
