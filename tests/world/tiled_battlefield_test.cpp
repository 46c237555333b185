// The tiled battlefields, seeded: one relief on the master, copied block by block into tiles that
// join without a step; the 500 m tiles dressed by the campaign's or the sandbox's terrain type, their
// pines budgeted by the tree level; the 2000 m master gone after 2 s, the 1000 m tiles changed in
// their heights only; a tile placed off its master's map named as the scene's error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "frame/GameManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/World.h"
#include "support/TestWorld.h"
#include "world/TerrainSandboxGen500.h"

namespace {

// The game state as the menus leave it (the ground textures, pines and grass colours named), then
// the layout loaded.
TestWorld Tiled(std::string_view fixture, const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager& game = *GameManager::Instance;
        game.Snow = TextureRef{"snow"};
        game.Steppe = TextureRef{"steppe"};
        game.Grassland = TextureRef{"grassland"};
        game.Grass = TextureRef{"grass"};
        game.PineTreeGreen = TemplateRef{"Pine"};
        game.PineTreeTallGreen = TemplateRef{"PineTall"};
        game.PineTreeSnow = TemplateRef{"PineTreeFall"};
        game.PineTreeTallSnow = TemplateRef{"PineTreeTallFall"};
        game.SandboxTerrainTrees = 2.f;
        if (choose) choose(game);
        w->LoadSceneNow(TestWorld::SourcePath(fixture));
    } catch (const DataError& e) {
        ADD_FAILURE() << "loading " << fixture << " failed: " << e.what();
    }
    w.Frames(2);
    return w;
}

TerrainData& Ground(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Terrain>()->Data(); }

TEST(TiledBattlefield, TheTerrainTypeDressesEachSmallTile) {
    struct Case {
        const char* Name;
        int Mode, Mission, Sandbox;
        const char* Texture;
        const char* Pine;
        bool Grass;
        bool SteppeColours;
    };
    const Case cases[] = {
        {"campaign, type 0", 0, 8, 0, "snow", "Pine", true, false},
        {"campaign, type 1", 0, 0, 0, "snow", "PineTreeFall", false, false},
        {"campaign, type 2", 0, 5, 0, "steppe", "Pine", true, true},
        {"sandbox 1", 1, 0, 1, "snow", "PineTreeFall", false, false},
        {"sandbox 2", 1, 0, 2, "steppe", "Pine", true, true},
        {"sandbox 3", 1, 0, 3, "grassland", "Pine", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = Tiled("tests/scenes/world/tiled_2k.json", [&](GameManager& g) {
            g.GameMode = c.Mode;
            g.MissionTerrainType = {1, 1, 1, 1, 1, 2, 3, 1, 0};
            g.MissionCurrent = c.Mission;
            g.SandboxTerrainType = c.Sandbox;
        });
        const GameManager& game = *GameManager::Instance;
        for (const char* tile : {"Tile00", "Tile21"}) {
            const TerrainData& d = Ground(w, tile);
            EXPECT_EQ(d.Layers()[0].Texture.Name, c.Texture) << tile;
            EXPECT_EQ(d.TreePrototypes()[0].Template.Name, c.Pine) << tile;
            EXPECT_EQ(d.TreePrototypes()[2].Template.Name, "Birch") << tile << ": the birch stays the tile's";
            if (!c.Grass) {
                EXPECT_TRUE(d.DetailPrototypes().empty()) << tile;
                continue;
            }
            ASSERT_EQ(d.DetailPrototypes().size(), 1u) << tile;
            const DetailPrototype& grass = d.DetailPrototypes()[0];
            EXPECT_EQ(grass.Texture.Name, "grass");
            EXPECT_FLOAT_EQ(grass.MaxHeight, 1.f);
            EXPECT_EQ(grass.HealthyColor == game.GrassGreenColor && grass.DryColor == game.GrassDryColor, c.SteppeColours);
            int tufts = 0;
            const DetailBlock layer = d.GetDetailLayer(0);
            for (int v : layer.Cells) tufts += v > 0;
            EXPECT_GT(tufts, 50) << tile << ": the grass grows";
        }
    }
}

// A mission number the terrain list does not reach names no type: each tile keeps its own.
TEST(TiledBattlefield, AMissionBeyondTheTerrainListKeepsTheTilesOwnGroundAndTrees) {
    TestWorld w = Tiled("tests/scenes/world/tiled_2k.json", [](GameManager& g) {
        g.GameMode = 0;
        g.MissionCurrent = 40;
    });
    const TerrainData& d = Ground(w, "Tile12");
    EXPECT_FALSE(d.Layers()[0].Texture);
    EXPECT_EQ(d.TreePrototypes()[0].Template.Name, "Pine");
    EXPECT_EQ(d.TreePrototypes()[1].Template.Name, "PineTall");
    EXPECT_EQ(d.DetailPrototypes().size(), 1u) << "its stored grass";
}

// Every tile holds its block of the master's relief; neighbours share their edge samples; the
// master goes 2 s in and the tiles stand on.
TEST(TiledBattlefield, TilesCopyTheMastersReliefJoinWithoutAStepAndOutlastIt) {
    TestWorld w = Tiled("tests/scenes/world/tiled_2k.json");
    const TerrainData& master = Ground(w, "TerrainMaster");
    float lowest = 1.f, highest = 0.f;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const std::string name = "Tile" + std::to_string(row) + std::to_string(col);
            const TerrainData& tile = Ground(w, name.c_str());
            for (const auto [y, x] : {std::pair{0, 0}, std::pair{17, 200}, std::pair{256, 256}, std::pair{130, 0}}) {
                EXPECT_FLOAT_EQ(tile.GetHeight(x, y), master.GetHeight(256 * col + x, 256 * row + y)) << name;
                lowest = std::min(lowest, tile.GetHeights(x, y, 1, 1)(0, 0));
                highest = std::max(highest, tile.GetHeights(x, y, 1, 1)(0, 0));
            }
        }
    EXPECT_LT(lowest, highest) << "a relief, not a plain";
    const TerrainData& a = Ground(w, "Tile11");
    const TerrainData& east = Ground(w, "Tile12");
    const TerrainData& north = Ground(w, "Tile21");
    for (int k = 0; k < 257; k += 8) {
        EXPECT_FLOAT_EQ(a.GetHeight(256, k), east.GetHeight(0, k));
        EXPECT_FLOAT_EQ(a.GetHeight(k, 256), north.GetHeight(k, 0));
    }
    const float before = a.GetHeight(100, 100);
    w.Seconds(1.5);
    EXPECT_TRUE(w.Find("TerrainMaster").ActiveSelf());
    w.Seconds(1);
    EXPECT_FALSE(w.Find("TerrainMaster").ActiveSelf());
    EXPECT_TRUE(w.Find("Tile11").ActiveSelf());
    EXPECT_FLOAT_EQ(a.GetHeight(100, 100), before);
}

// Tree levels 0 and 4 ("Rare", "Extreme") give a tile 250 and 2000 pines to plant.
TEST(TiledBattlefield, TheTreeLevelBudgetsATilesPines) {
    for (const auto [level, pines, tall] : {std::tuple{0.f, 250, 100}, std::tuple{4.f, 2000, 800}}) {
        SCOPED_TRACE(level);
        TestWorld w = Tiled("tests/scenes/world/tiled_2k.json", [&](GameManager& g) { g.SandboxTerrainTrees = level; });
        const TerrainSandboxGen500& gen = *w.Find("Tile03").GetComponent<TerrainSandboxGen500>();
        EXPECT_EQ(gen.MaxPineTreeTotal, pines);
        EXPECT_EQ(gen.MaxPineTreeTallTotal, tall);
        EXPECT_EQ(gen.MaxBirchTreeTotal, 0);
    }
}

// A 1000 m tile of the 4000 m layout takes its block of heights and nothing else; the master stays.
TEST(TiledBattlefield, ALargeTileChangesOnlyItsHeights) {
    TestWorld w = Tiled("tests/scenes/world/tiled_4k.json", [](GameManager& g) { g.SandboxTerrainType = 2; g.GameMode = 1; });
    const TerrainData& master = Ground(w, "TerrainMaster");
    const TerrainData& tile = Ground(w, "Tile23");
    for (const auto [y, x] : {std::pair{0, 0}, std::pair{300, 77}, std::pair{512, 512}})
        EXPECT_FLOAT_EQ(tile.GetHeight(x, y), master.GetHeight(512 * 3 + x, 512 * 2 + y));
    EXPECT_FALSE(tile.Layers()[0].Texture) << "its own ground";
    EXPECT_EQ(tile.TreePrototypes()[0].Template.Name, "Pine");
    ASSERT_EQ(tile.DetailPrototypes().size(), 1u);
    EXPECT_FLOAT_EQ(tile.DetailPrototypes()[0].MaxHeight, 0.6f) << "its own grass";
    int tufts = 0;
    for (int v : tile.GetDetailLayer(0).Cells) tufts += v > 0;
    EXPECT_EQ(tufts, 0);
    w.Seconds(3);
    EXPECT_TRUE(w.Find("TerrainMaster").ActiveSelf());
}

// A tile whose block would reach past its master's map is the scene's error, naming the tile; it
// keeps its own heights.
TEST(TiledBattlefield, ATileOffItsMastersMapIsNamedAndKeepsItsHeights) {
    TestWorld w = Tiled("tests/scenes/world/tiled_bad_tile.json");
    EXPECT_TRUE(w.Logged("of its master TerrainMaster"));
    w.ExpectProgrammingError("scene data: tile StrayTile");
    EXPECT_FLOAT_EQ(Ground(w, "StrayTile").GetHeights(40, 40, 1, 1)(0, 0), 0.f);
}

} // namespace
