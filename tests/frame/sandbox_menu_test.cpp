// The sandbox menu, reached and stepped by taps as a player reaches it: each side's soldiers, the
// other forces, the terrain's water, hills and trees and its type, their texts in English and
// Russian, and the chosen battlefield carried into the battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace {

// The main menu's sandbox road on the Soviet side, through to the sandbox page; in Russian the
// language menu opens the Russian menu first.
TestWorld EnterSandboxMenu(bool russian = false) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w->LoadSceneNow("StartMenu");
    } catch (const DataError& e) {
        // The function returns the world, so gtest's ASSERT macros, which return without a value,
        // can't be used here. A scene that fails to load is recorded as a failure with the error's
        // own words, and the steps below still run.
        ADD_FAILURE() << e.what();
    }
    w.Frames(1);
    if (russian) {
        ui::Click(w.Find("RussianButton"));
        w.Frames(1);
        // The Russian menu is a scene of its own, but its buttons go by the same object names, so
        // the one list of taps below serves both languages.
        EXPECT_EQ(w->ActiveScene()->Name, "StartMenuRUS");
    }
    for (const char* button : {"SandboxButton", "UnionButton", "InfantryButton", "ConfirmBranchButton", "JoinArmyButton"})
        ui::Click(w.Find(button));
    EXPECT_TRUE(w.Find("SandboxMenu").ActiveInHierarchy());
    return w;
}

// Looked up on each call and not kept, because the cases of a test each build a new world.
GameManager& Game() { return *GameManager::Instance; }
void Tap(TestWorld& w, const char* name) { ui::Click(w.Find(name)); }
std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

// Taps a button until its count stops changing; the counts after each tap.
std::vector<int> TapUntilStill(TestWorld& w, const char* button, const int& count) {
    // The count is a reference to the live field, so each tap's effect shows in it; a copy would
    // look still after the first tap. The tap that changes nothing is recorded too, so a run that
    // came to rest from a moving count ends in two equal entries. The cap of 100 taps only keeps a
    // count that never settles from looping for ever: the longest climb here, 0 to 295, takes 10
    // ones, 57 fives and the idle tap, 68 in all.
    std::vector<int> seen;
    for (int taps = 0; taps < 100; ++taps) {
        const int before = count;
        Tap(w, button);
        seen.push_back(count);
        if (count == before) break;
    }
    return seen;
}

TEST(SandboxMenu, ThePageOpensAtTheResetValuesInTheMenusLanguage) {
    struct Case {
        bool russian;
        const char* normal;
        const char* plains;
    };
    // In Russian the middle terrain type reads the same as the middle level of water, hills and
    // trees, so both columns hold one word there.
    for (const Case& c : {Case{false, "Normal", "Plains"}, Case{true, "Обычный", "Обычный"}}) {
        SCOPED_TRACE(c.russian ? "Russian" : "English");
        TestWorld w = EnterSandboxMenu(c.russian);
        for (const char* count : {"SoldiersFIN", "ArtilleryFIN", "TanksFIN", "VehiclesFIN", "AirplanesFIN", "SoldiersRUS",
                                  "ArtilleryRUS", "TanksRUS", "VehiclesRUS", "AirplanesRUS"})
            EXPECT_EQ(TextOf(w, count), "0") << count;
        for (const char* terrain : {"TerrainWaterDisplay", "TerrainHillsDisplay", "TerrainTreesDisplay"})
            EXPECT_EQ(TextOf(w, terrain), c.normal) << terrain;
        EXPECT_EQ(TextOf(w, "WeatherDisplay"), c.plains);
        // A step and back comes to the same words.
        Tap(w, "WeatherButtonUp");
        Tap(w, "WeatherButtonDown");
        EXPECT_EQ(TextOf(w, "WeatherDisplay"), c.plains);
    }
}

// One at a time to 10, then fives while both sides together stay within 295.
TEST(SandboxMenu, SoldiersClimbByOnesThenFivesUpToTheArmiesLimit) {
    struct Case {
        int other;
        int last;
    };
    // The limit is on the sum of both sides: with 200 on the other side, 295 - 200 leaves 95,
    // which is ten ones and 17 fives.
    for (const Case& c : {Case{0, 295}, Case{200, 95}}) {
        SCOPED_TRACE(c.other);
        TestWorld w = EnterSandboxMenu();
        // Written straight into the field, which spares the 48 taps that 200 soldiers would take.
        Game().SandboxSoldiersRUS = c.other;
        const std::vector<int> seen = TapUntilStill(w, "SoldiersFinUpButton", Game().SandboxSoldiersFin);
        // Fatal, since the indexing below would read past the end of a shorter run.
        ASSERT_GE(seen.size(), 12u);
        EXPECT_EQ(seen[0], 1);
        EXPECT_EQ(seen[9], 10);
        EXPECT_EQ(seen[10], 15);
        EXPECT_EQ(seen.back(), c.last);
        EXPECT_EQ(seen[seen.size() - 2], c.last) << "it stops there";
        EXPECT_EQ(TextOf(w, "SoldiersFIN"), std::to_string(c.last));
    }
}

TEST(SandboxMenu, SoldiersComeDownByFivesToTenThenByOnesToNothing) {
    TestWorld w = EnterSandboxMenu();
    // Ten taps of one and an eleventh of five make 15.
    for (int i = 0; i < 11; ++i) Tap(w, "SoldiersRUSUpButton");
    ASSERT_EQ(Game().SandboxSoldiersRUS, 15);
    const std::vector<int> seen = TapUntilStill(w, "SoldiersRUSDownButton", Game().SandboxSoldiersRUS);
    // The way down does not mirror the way up: at 10 a tap still takes five off, and the ones
    // begin at 5. The second 0 is the tap that found nothing left to take.
    EXPECT_EQ(seen, (std::vector<int>{10, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(TextOf(w, "SoldiersRUS"), "0");
}

TEST(SandboxMenu, GunsVehiclesAndAircraftStayWithinNoneAndThirty) {
    struct Case {
        const char* up;
        const char* down;
        // A pointer to member lets one loop read a different count of the game manager in each
        // case.
        int GameManager::*field;
        const char* text;
    };
    for (const Case& c : {Case{"AirplanesFinUpButton", "AirplanesFinDownButton", &GameManager::SandboxAirplanesFin, "AirplanesFIN"},
                          Case{"TanksRUSUpButton", "TanksRUSDownButton", &GameManager::SandboxTanksRUS, "TanksRUS"},
                          Case{"ArtilleryFinUpButton", "ArtilleryFinDownButton", &GameManager::SandboxArtilleryFin, "ArtilleryFIN"},
                          Case{"VehiclesRUSUpButton", "VehiclesRUSDownButton", &GameManager::SandboxVehiclesRUS, "VehiclesRUS"}}) {
        SCOPED_TRACE(c.up);
        TestWorld w = EnterSandboxMenu();
        // The count is still 0 from the reset, so this tap tries the lower end before the climb to
        // the upper one.
        Tap(w, c.down);
        EXPECT_EQ(Game().*c.field, 0);
        EXPECT_EQ(TapUntilStill(w, c.up, Game().*c.field).back(), 30);
        EXPECT_EQ(TextOf(w, c.text), "30");
    }
}

TEST(SandboxMenu, TerrainStepsStopAtRareAndExtremeInTheMenusLanguage) {
    struct Case {
        bool russian;
        const char* extreme;
        const char* rare;
    };
    for (const Case& c : {Case{false, "Extreme", "Rare"}, Case{true, "крайность", "редкий"}}) {
        SCOPED_TRACE(c.russian ? "Russian" : "English");
        TestWorld w = EnterSandboxMenu(c.russian);
        // One tap brings the trees, which open at the same word as the water, to 3 below, so 4
        // after three taps here means the last one was held at the top. The five taps on the hills
        // likewise overrun the bottom.
        for (int i = 0; i < 3; ++i) Tap(w, "TerrainWaterUpButton");
        EXPECT_FLOAT_EQ(Game().SandboxTerrainWater, 4.f);
        EXPECT_EQ(TextOf(w, "TerrainWaterDisplay"), c.extreme);
        for (int i = 0; i < 5; ++i) Tap(w, "TerrainHillsDownButton");
        EXPECT_FLOAT_EQ(Game().SandboxTerrainHills, 0.f);
        EXPECT_EQ(TextOf(w, "TerrainHillsDisplay"), c.rare);
        Tap(w, "TerrainTreesUpButton");
        EXPECT_FLOAT_EQ(Game().SandboxTerrainTrees, 3.f);
    }
}

// The type's buttons are never hidden: presses past the ends only refresh the text.
TEST(SandboxMenu, TheTerrainTypeRunsFromSnowToGrassland) {
    TestWorld w = EnterSandboxMenu();
    // Starting from Plains, each end is pressed twice, so the second press shows that the type
    // neither wraps round nor runs past it.
    const std::pair<const char*, const char*> steps[] = {{"WeatherButtonUp", "Grassland"}, {"WeatherButtonUp", "Grassland"},
                                                         {"WeatherButtonDown", "Plains"}, {"WeatherButtonDown", "Snow"},
                                                         {"WeatherButtonDown", "Snow"}};
    // The type after each step, in parallel with the array above: 1 is Snow, 2 Plains, 3
    // Grassland. The loop's 5 has to match the length of both.
    const int types[] = {3, 3, 2, 1, 1};
    for (int i = 0; i < 5; ++i) {
        Tap(w, steps[i].first);
        EXPECT_EQ(Game().SandboxTerrainType, types[i]) << "step " << i;
        EXPECT_EQ(TextOf(w, "WeatherDisplay"), steps[i].second) << "step " << i;
        EXPECT_TRUE(w.Find("WeatherButtonUp").ActiveSelf());
        EXPECT_TRUE(w.Find("WeatherButtonDown").ActiveSelf());
    }
}

// The battle's spawners read what the menu chose: the play button carries it into the battle.
TEST(SandboxMenu, ThePlayButtonCarriesTheChosenBattlefieldIntoTheBattle) {
    TestWorld w = EnterSandboxMenu();
    // Each choice differs from the value the page opens with (0, 0 and type 2), so a reset on the
    // way into the battle would show.
    for (int i = 0; i < 3; ++i) Tap(w, "SoldiersFinUpButton");
    Tap(w, "TanksRUSUpButton");
    Tap(w, "WeatherButtonDown");
    Tap(w, "SandboxPlayButton");
    w.Frames(2);
    // Without this check the counts below would also pass if the play button did nothing, since
    // the menu itself had already set them.
    EXPECT_NE(w->ActiveScene()->Name, "StartMenu");
    EXPECT_EQ(Game().SandboxSoldiersFin, 3);
    EXPECT_EQ(Game().SandboxTanksRUS, 1);
    EXPECT_EQ(Game().SandboxTerrainType, 1);
    EXPECT_EQ(Game().GameMode, 1);
}

} // namespace
