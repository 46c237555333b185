// The game state: the settings and hall-of-fame keys it reads at creation, what it sets when its
// scene starts, the sector unlocks, and the full-screen flag it leaves alone on a desktop.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "platform/Application.h"
#include "platform/Prefs.h"

namespace {

using Stored = std::variant<std::monostate, int, float>;   // monostate: the key is absent

// One row of the table below: a key, what is stored under it before the game state is created, and
// what the game must then show. An empty {} in the Value place makes the monostate, so nothing is
// written for that row.
struct SettingCase {
    const char* Key;
    Stored Value;
    // Returns double so that whole-number, yes/no and fractional settings all pass through one
    // comparison.
    std::function<double(const GameManager&)> Read;
    double Expected;
};

// The quality level is kept by Application, not by the game state, so the argument is ignored and
// is there only to fit Read.
double Quality(const GameManager&) { return Application::QualityLevel(); }

// Every row gets a world of its own, because the keys are read while the first scene comes up: a
// key written after EnterGameMain would come too late.
TEST(GameState, ReadsTheSettingsAndHallOfFameKeysAtCreationWithTheirDefaultsAndBounds) {
    auto language = [](const GameManager& g) { return g.Language; };
    auto joystick = [](const GameManager& g) { return g.JoystickMode; };
    auto inverted = [](const GameManager& g) { return g.InvertedControls ? 1.0 : 0.0; };
    auto aim = [](const GameManager& g) { return g.SensitivityAim; };
    auto flight = [](const GameManager& g) { return g.SensitivityFlight; };
    // The literal's type picks the setter: 25 is stored as an int, 0.7f as a float. Rows outside a
    // setting's range pin its fallback, so Language -4 gives 1 and JoystickMode 7 gives 1.
    const SettingCase cases[] = {
        {"Language", {}, language, 1},
        {"Language", 0, language, 1},
        {"Language", -4, language, 1},
        {"Language", 2, language, 2},
        {"Language", 5, language, 5},
        {"JoystickMode", {}, joystick, 0},
        {"JoystickMode", 0, joystick, 0},
        {"JoystickMode", 1, joystick, 1},
        {"JoystickMode", 7, joystick, 1},
        {"JoystickMode", -1, joystick, 1},
        {"InvertedControls", {}, inverted, 0},
        {"InvertedControls", 1, inverted, 1},
        {"InvertedControls", 2, inverted, 0},
        {"SensitivityAim", {}, aim, 10},
        {"SensitivityAim", 0, aim, 10},
        {"SensitivityAim", 25, aim, 25},
        {"SensitivityFlight", {}, flight, 1.0},
        {"SensitivityFlight", 0.f, flight, 1.0},
        {"SensitivityFlight", 0.7f, flight, 0.7f},
        {"QualityLevel", {}, Quality, 0},            // 0: the level before the game started
        {"QualityLevel", 0, Quality, 0},
        {"QualityLevel", 5, Quality, 0},
        {"QualityLevel", 1, Quality, 1},
        {"QualityLevel", 4, Quality, 4},
        {"TopRank", {}, [](const GameManager& g) { return g.TopRank; }, 0},
        {"TopRank", 6, [](const GameManager& g) { return g.TopRank; }, 6},
        {"TotalKills", 41, [](const GameManager& g) { return g.TotalKills; }, 41},
        {"TopKillStreak", 9, [](const GameManager& g) { return g.TopKillStreak; }, 9},
        {"TotalFriendlyKills", 2, [](const GameManager& g) { return g.TotalFriendlyKills; }, 2},
        {"TotalDeaths", 3, [](const GameManager& g) { return g.TotalDeaths; }, 3},
        {"TotalPlayTimeDays", 1, [](const GameManager& g) { return g.TotalPlayTimeDays; }, 1},
        {"TotalPlayTimeHours", 20, [](const GameManager& g) { return g.TotalPlayTimeHours; }, 20},
        {"TotalPlayTimeMinutes", 59, [](const GameManager& g) { return g.TotalPlayTimeMinutes; }, 59},
        {"VehiclesDestroyed", 12, [](const GameManager& g) { return g.VehiclesDestroyed; }, 0},   // not read
        {"PlanesDestroyed", 4, [](const GameManager& g) { return g.PlanesDestroyed; }, 0},        // not read
    };
    for (const SettingCase& c : cases) {
        // Used only in the trace, to tell which row failed; 0.7f reads as "0.700000".
        const std::string stored = std::holds_alternative<int>(c.Value)     ? std::to_string(std::get<int>(c.Value))
                                   : std::holds_alternative<float>(c.Value) ? std::to_string(std::get<float>(c.Value))
                                                                            : "absent";
        SCOPED_TRACE(std::string(c.Key) + " = " + stored);
        // Must come before the world is entered: the rows for an absent key, 0 and 5 expect this
        // level to be left as it is, and an earlier row may have changed it.
        Application::SetQualityLevel(0);
        TestWorld w = TestWorld::Empty();
        // An absent value matches neither test, so its key stays unwritten.
        if (std::holds_alternative<int>(c.Value)) Prefs::SetInt(c.Key, std::get<int>(c.Value));
        if (std::holds_alternative<float>(c.Value)) Prefs::SetFloat(c.Key, std::get<float>(c.Value));
        EnterGameMain(w);
        ASSERT_NE(GameManager::Instance, nullptr);
        EXPECT_FLOAT_EQ(c.Read(*GameManager::Instance), c.Expected);
    }
    // The level outlasts each row's world, so a fixed one is left for the tests that follow.
    Application::SetQualityLevel(2);
}

// The scene loaded here brings a language of its own, 4, so a refused value can be told from the
// default 1: 7 and 6 leave the 4, while 0 still becomes 1.
TEST(GameState, ALanguageAboveFiveLeavesTheFirstScenesValue) {
    for (const auto& [stored, expected] : {std::pair{7, 4}, std::pair{6, 4}, std::pair{0, 1}}) {
        SCOPED_TRACE(stored);
        TestWorld w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/frame/language")});
        Prefs::SetInt("Language", stored);
        w->StartIn("");
        ASSERT_NE(GameManager::Instance, nullptr);
        EXPECT_EQ(GameManager::Instance->Language, expected);
        // Checks both ways: the message must be logged for 7 and 6 and must be missing for 0.
        EXPECT_EQ(w.Logged("\"Language\" holds"), stored > 5) << "a language the game does not know is told";
    }
}

TEST(GameState, LivesThroughSceneLoadsAndSetsTheFrameRateAndSandboxDefaultsWhenItsSceneStarts) {
    // Starts from a rate other than 30, so that the 30 below can't be left over from an earlier
    // test.
    Application::SetTargetFrameRate(-1);
    auto w = TestWorld::Load("GameMain");
    GameManager* gm = GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_FLOAT_EQ(gm->SandboxTerrainWater, 2.f);
    EXPECT_FLOAT_EQ(gm->SandboxTerrainHills, 2.f);
    EXPECT_FLOAT_EQ(gm->SandboxTerrainTrees, 2.f);
    EXPECT_FLOAT_EQ(gm->SandboxWeatherFactor, 2.f);
    EXPECT_EQ(gm->SandboxTerrainType, 2);

    // A mark on the living object: a state built afresh at the same address would pass the pointer
    // check but lose the 17.
    gm->TotalKills = 17;
    ASSERT_TRUE(w->LoadScene("GameMain"));
    w.Frames(2);
    EXPECT_EQ(GameManager::Instance, gm) << "one game state for the whole run";
    EXPECT_EQ(gm->TotalKills, 17);
}

// Every launch used to flip the flag, so a windowed game came up full screen and back in turns.
TEST(GameState, ADesktopWindowKeepsItsFullScreenFlagAtEveryLaunch) {
    for (bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
        Application::SetFullScreen(fullScreen);
        // The flag is set once, outside this loop, and checked after each launch: two flips would
        // cancel out and hide from a single check at the end.
        for (int launch = 0; launch < 2; ++launch) {
            auto w = TestWorld::Load("GameMain");
            EXPECT_EQ(Application::FullScreen(), fullScreen);
        }
    }
    Application::SetFullScreen(false);
}

// The side picks the key's first letter, U for the Union side and C for the other, and the key's
// number is the index in UnlockedSectors.
TEST(GameState, CheckUnlockedSectorsReadsTheSidesKeysAndNeverLocksASector) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("USectorUnlocked3", 1);
    Prefs::SetInt("CSectorUnlocked4", 1);
    EnterGameMain(w);
    GameManager& gm = *GameManager::Instance;
    // Asserted, not expected, so that the test stops before indexes 3 and 4 could run past the
    // end. Both sectors must start locked, or the unlocks below would prove nothing.
    ASSERT_GE(gm.UnlockedSectors.size(), 5u);
    ASSERT_FALSE(gm.UnlockedSectors[3]);
    ASSERT_FALSE(gm.UnlockedSectors[4]);

    // Only the U keys count now: sector 3 opens, and sector 4 stays shut although its C key is
    // stored.
    gm.UnionFaction = true;
    gm.CheckUnlockedSectors();
    EXPECT_TRUE(gm.UnlockedSectors[3]);
    EXPECT_FALSE(gm.UnlockedSectors[4]);

    // No C key is stored for sector 3, yet it stays open: the check adds unlocks and takes none
    // back when the side changes.
    gm.UnionFaction = false;
    gm.CheckUnlockedSectors();
    EXPECT_TRUE(gm.UnlockedSectors[3]) << "the Soviet unlock stays in the list";
    EXPECT_TRUE(gm.UnlockedSectors[4]);
}

} // namespace
