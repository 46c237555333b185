// The detail authoring tool on fixture terrains of 32 cells (splat and detail alike): prototypes
// and grass wind on every filled slot, the standard grass handed back to the terrain, and grass and
// stones scattered where the splat weights and the height band allow, in 2 x 2 clusters or, behind
// a filled cell, alone and denser.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "platform/ui.h"
#include "support/TestWorld.h"
#include "world/TerrainAutoGenDetail.h"

namespace {

struct Bench {
    TestWorld W = TestWorld::Empty();
    Terrain* Grounds[3] = {};
    TerrainAutoGenDetail* Tool = nullptr;

    Bench() {
        for (int i = 0; i < 3; ++i) {
            Grounds[i] = W->CreateObject("Ground" + std::to_string(i)).AddComponent<Terrain>();
            TerrainData& d = Grounds[i]->Data();
            d.SetDetailPrototypes(std::vector<DetailPrototype>(4));
            d.SetLayers(std::vector<TerrainLayer>(4));
        }
        Tool = W->CreateObject("TerrainAutoGenDetail").AddComponent<TerrainAutoGenDetail>();
        Tool->Terrain1 = Grounds[0];
        Tool->Terrain3 = Grounds[1];           // slots 2 and 4 to 8 stay empty
        Tool->MinDetailHeight = -100.f;
        Tool->MaxDetailHeight = 100.f;         // flat ground at 0 stands at -30
        Tool->GrassFrequency = 1.f;
        Tool->GrassFactor = 1.f;
        Tool->detailCountPerDetailPixel = 100;
        Tool->DetailTextureToPlace = 4;
    }
    TerrainData& Data(int i) { return Grounds[i]->Data(); }
    // Layers 1 to 3 weigh (w1, w2, w3) on the cells given, and (0, 1, 0) elsewhere, which neither
    // kind takes.
    void Paint(int i, float w1, float w2, float w3, const std::set<std::pair<int, int>>& cells) {
        SplatBlock s = Data(i).GetAlphamaps();
        for (int r = 0; r < s.Rows; ++r)
            for (int c = 0; c < s.Columns; ++c) {
                const bool here = cells.count({r, c}) > 0;
                s(r, c, 0) = 0.f;
                s(r, c, 1) = here ? w1 : 0.f;
                s(r, c, 2) = here ? w2 : 1.f;
                s(r, c, 3) = here ? w3 : 0.f;
            }
        Data(i).SetAlphamaps(s);
    }
    std::set<std::pair<int, int>> Filled(int i) {
        const DetailBlock layer = Data(i).GetDetailLayer(3);
        std::set<std::pair<int, int>> filled;
        for (int r = 0; r < layer.Rows; ++r)
            for (int c = 0; c < layer.Columns; ++c)
                if (layer(r, c) > 0) filled.insert({r, c});
        return filled;
    }
};

TEST(DetailAuthoring, EachFilledSlotGetsItsPrototypesAndWindAndAnEmptyOneIsSkipped) {
    Bench b;
    b.Tool->GrassWindSpeed = 0.9f;
    b.Tool->Texture5Stone = true;
    b.Tool->SetPrototypes();
    b.Tool->SetTerrainWindClick();
    for (int i : {0, 1}) {
        ASSERT_EQ(b.Data(i).DetailPrototypes().size(), 6u);
        EXPECT_TRUE(b.Data(i).DetailPrototypes()[4].UsePrototypeMesh) << "stone 5 is drawn as a mesh";
        EXPECT_FALSE(b.Data(i).DetailPrototypes()[5].UsePrototypeMesh);
        EXPECT_FLOAT_EQ(b.Data(i).WavingGrass.Speed, 0.9f);
    }
    EXPECT_EQ(b.Data(2).DetailPrototypes().size(), 4u) << "in no slot";
    b.Tool->ResetAllPrototypes();
    EXPECT_EQ(b.Data(0).DetailPrototypes().size(), 10u);
}

// The standard grass takes place 3 of the terrain's own prototypes, which it keeps.
TEST(DetailAuthoring, TheStandardGrassReplacesTheTerrainsThirdPrototype) {
    Bench b;
    b.Tool->Texture3MinWidth = 0.3f;
    b.Tool->Texture3MaxHeight = 0.7f;
    b.Tool->SetStdGrassPrototypeClick();
    const std::vector<DetailPrototype>& p = b.Data(0).DetailPrototypes();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_FLOAT_EQ(p[2].MinWidth, 0.3f);
    EXPECT_FLOAT_EQ(p[2].MaxHeight, 0.7f);
    EXPECT_FLOAT_EQ(p[1].MinWidth, 1.f) << "the others stay";

    // A terrain of two prototypes has no place 3: it keeps its own.
    b.Data(1).SetDetailPrototypes(std::vector<DetailPrototype>(2));
    b.Tool->SetStdGrassPrototypeClick();
    ASSERT_EQ(b.Data(1).DetailPrototypes().size(), 2u);
    EXPECT_FLOAT_EQ(b.Data(1).DetailPrototypes()[1].MinWidth, 1.f);
}

TEST(DetailAuthoring, GrassAndStonesGoOnlyWhereTheirSplatWeightsAndTheHeightBandHold) {
    struct Case {
        float W1, W2, W3;
        bool Grass, Stones;
    };
    const Case cases[] = {
        {0.2f, 0.1f, 0.25f, true, false}, {0.21f, 0.f, 0.5f, false, false}, {0.f, 0.11f, 0.5f, false, false},
        {0.f, 0.f, 0.24f, false, false},  {0.1f, 0.1f, 0.15f, false, true},   {0.09f, 0.f, 0.f, false, false},
        {0.5f, 0.f, 0.16f, false, false},
    };
    for (const Case& c : cases) {
        for (const bool stones : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.W1 << ", " << c.W2 << ", " << c.W3 << (stones ? " stones" : " grass"));
            Bench b;
            b.Paint(0, c.W1, c.W2, c.W3, {{5, 5}});
            stones ? b.Tool->AutoGenStoneDetailsClick() : b.Tool->AutoGenStdGrassDetailsClick();
            EXPECT_EQ(!b.Filled(0).empty(), stones ? c.Stones : c.Grass);
        }
    }
    // Out of the height band nothing grows; nor on a layer the terrain lacks.
    for (const bool band : {true, false}) {
        Bench b;
        b.Paint(0, 0.f, 0.f, 1.f, {{5, 5}});
        if (band) b.Tool->MinDetailHeight = -29.f;
        else b.Tool->DetailTextureToPlace = 5;
        b.Tool->AutoGenStdGrassDetailsClick();
        for (int layer = 0; layer < 4; ++layer)
            for (int v : b.Data(0).GetDetailLayer(layer).Cells) ASSERT_EQ(v, 0);
    }
}

// A cell of row or column 0 is never chosen itself, the last row and column never fill, a chosen
// cell with nothing behind it fills its 2 x 2 cluster, and one behind a filled cell fills alone and
// denser.
TEST(DetailAuthoring, ClustersFillBackwardsAndACellBehindAFilledOneFillsAloneAndDenser) {
    using Cells = std::set<std::pair<int, int>>;
    struct Case {
        const char* What;
        Cells Chosen, Filled;
    };
    const Case cases[] = {
        {"row 0 and column 0 alone", {{0, 5}, {5, 0}}, {}},
        {"the last row and column", {{31, 5}, {5, 31}}, {}},
        {"row 1", {{1, 5}}, {{1, 5}, {0, 5}, {0, 4}, {1, 4}}},
        {"behind a filled cell", {{4, 4}, {5, 5}}, {{4, 4}, {3, 4}, {3, 3}, {4, 3}, {5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Bench b;
        b.Paint(0, 0.f, 0.f, 1.f, c.Chosen);
        b.Tool->AutoGenStdGrassDetailsClick();
        EXPECT_EQ(b.Filled(0), c.Filled);
        if (c.Chosen.count({5, 5}) && c.Chosen.count({4, 4})) {
            const int alone = b.Data(0).GetDetailLayer(3)(5, 5);
            EXPECT_GE(alone, 50);
            EXPECT_LE(alone, 400);
        }
    }
}

// The authoring scene by its buttons: prototypes on both terrains, stones on the proving ground's
// bare slopes (its two ground textures give no grass), and the wind.
TEST(DetailAuthoring, TheAuthoringScenesButtonsPrepareBothTerrains) {
    TestWorld w = TestWorld::Load("DetailAuthoring");
    w.Frames(1);
    for (const char* button : {"SetPrototypesButton", "AutoGenStonesButton", "SetTerrainWindButton"}) {
        ui::Click(w.Find(button));
        w.Frames(1);
    }
    for (const char* name : {"TerrainWest", "TerrainEast"}) {
        SCOPED_TRACE(name);
        const TerrainData& data = w.Find(name).GetComponent<Terrain>()->Data();
        EXPECT_EQ(data.DetailPrototypes().size(), 6u);
        int stones = 0;
        for (int v : data.GetDetailLayer(0).Cells) stones += v > 0 ? 1 : 0;
        EXPECT_GT(stones, 0);
        EXPECT_FLOAT_EQ(data.WavingGrass.Speed, 0.4f);
    }
}

} // namespace
