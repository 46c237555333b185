// A round field (a pivot farm's) on a detail layer: 64 more plants in the 93 cells of a 9 x 9 square
// and the three middle cells beyond each side, round the point's cell less the offset; planted
// twice it has 128; a patch reaching off the layer plants nothing.
#include <gtest/gtest.h>

#include <cstdlib>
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
        Ground->Data().SetDetailPrototypes(std::vector<DetailPrototype>(3));
        Detail = W->CreateObject("TerrainDetailMod").AddComponent<TerrainDetailMod>();
    }
    DetailBlock Layer(int layer) const { return Ground->Data().GetDetailLayer(layer); }
};

// In the round patch round (column x, row y): the 9 x 9 square and the middle three beyond each side.
bool InPatch(int row, int column, int x, int y) {
    const int dr = std::abs(row - y), dc = std::abs(column - x);
    return (dr <= 4 && dc <= 4) || (dr == 5 && dc <= 1) || (dc == 5 && dr <= 1);
}

TEST(RoundField, ItRaisesTheNinetyThreeCellsOfItsPatchBySixtyFour) {
    Field f;
    // 31 m, 25 m on the 64 m tile of 32 cells: cell 15.5 and 12.5, less the offset 1, halves to even.
    f.Detail->QuelmiraPlantRoundField(Vector3(31.f, 0.f, 25.f), 1, f.Ground);
    const int x = f.Detail->TerrainCoordPosX, y = f.Detail->TerrainCoordPosY;
    EXPECT_EQ(x, 14);
    EXPECT_EQ(y, 12);
    const DetailBlock layer = f.Layer(1);
    int planted = 0;
    for (int r = 0; r < layer.Rows; ++r)
        for (int c = 0; c < layer.Columns; ++c) {
            EXPECT_EQ(layer(r, c), InPatch(r, c, x, y) ? 64 : 0) << "row " << r << ", column " << c;
            planted += layer(r, c) > 0 ? 1 : 0;
        }
    EXPECT_EQ(planted, 93);
    EXPECT_EQ(layer(y + 5, x + 2), 0) << "the corners of its bounding square stay bare";
    for (int other : {0, 2}) {
        const DetailBlock untouched = f.Layer(other);
        for (int v : untouched.Cells) EXPECT_EQ(v, 0) << "layer " << other;
    }

    f.Detail->QuelmiraPlantRoundField(Vector3(31.f, 0.f, 25.f), 1, f.Ground);
    EXPECT_EQ(f.Layer(1)(y, x), 128) << "densities are not capped";
}

TEST(RoundField, APatchReachingOffTheLayerOrAMissingLayerPlantsNothing) {
    struct Case {
        Vector3 At;
        int Layer;
    };
    for (const Case& c : {Case{{9.f, 0.f, 30.f}, 1}, Case{{60.f, 0.f, 30.f}, 1}, Case{{30.f, 0.f, 62.f}, 1},
                          Case{{30.f, 0.f, 30.f}, 3}, Case{{30.f, 0.f, 30.f}, -1}}) {
        SCOPED_TRACE(testing::Message() << c.At.x << ", " << c.At.z << " layer " << c.Layer);
        Field f;
        f.Detail->QuelmiraPlantRoundField(c.At, c.Layer, f.Ground);
        for (int layer = 0; layer < 3; ++layer)
            for (int v : f.Layer(layer).Cells) ASSERT_EQ(v, 0);
    }
}

} // namespace
