// A world point becomes a detail cell by its fraction of the tile times the detail resolution, less
// the offset, rounded with halves to even; the cell and the tile are kept for the edit that follows.
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/Terrain.h"
#include "support/TestWorld.h"
#include "world/TerrainDetailMod.h"

namespace {

TEST(DetailCells, APointBecomesTheCellLessTheOffsetHalvesToEven) {
    struct Case {
        float X, Z;     // metres on the default 64 m tile with 32 detail cells: 2 m a cell
        int Offset;
        int Column, Row;
    };
    const Case cases[] = {
        {5.f, 7.f, 0, 2, 4},        // 2.5 to 2, 3.5 to 4
        {5.f, 7.f, 1, 2, 2},        // 1.5 to 2, 2.5 to 2
        {64.f, 0.f, 0, 32, 0},      // the far edge gives the resolution
        {-4.f, 70.f, 1, -3, 34},    // off the tile: left to the edit to refuse
    };
    TestWorld w = TestWorld::Empty();
    Terrain& ground = *w->CreateObject("Ground").AddComponent<Terrain>();
    TerrainDetailMod& detail = *w->CreateObject("TerrainDetailMod").AddComponent<TerrainDetailMod>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Z << " offset " << c.Offset);
        detail.Offset = c.Offset;
        detail.ConvertPosition(Vector3(c.X, 3.f, c.Z), &ground);
        EXPECT_EQ(detail.TerrainCoordPosX, c.Column);
        EXPECT_EQ(detail.TerrainCoordPosY, c.Row);
        EXPECT_EQ(detail.ConvertedTerrain.Get(), &ground);
        EXPECT_FLOAT_EQ(detail.TerrainPositionTranslated.x, c.X / 64.f);
        EXPECT_FLOAT_EQ(detail.TerrainPositionTranslated.z, c.Z / 64.f);
    }
}

} // namespace
