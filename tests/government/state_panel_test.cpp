// The state ministry's panel, opened from the ministry menu in the nation layer: each level's
// stepper stays within 0 to 10 and the panel shows the level as it stands, each yes/no policy
// flips with either of its buttons, and the population icon opens the population figures.
#include <gtest/gtest.h>

#include <string>

#include "frame/HelpManager.h"
#include "government/MinistryOfStateManager.h"
#include "government/NationManager.h"
#include "platform/NumberFormat.h"
#include "platform/Object.h"
#include "government/ministry_panels.h"

using ministry_panels::OpenFromMenu;
using ministry_panels::Press;
using ministry_panels::TextOf;

namespace {

// Each case gives a button, a number of presses, and the level and text expected afterwards. All
// the cases run in one world, so a level left by one row is where the next row on that level
// starts.
TEST(StatePanel, TheSteppersStayWithinZeroToTenAndThePanelShowsEachLevelAsItStands) {
    TestWorld w = OpenFromMenu("StateMinistryButton", "MinistryOfStateMainUI");
    MinistryOfStateManager& state = *MinistryOfStateManager::Instance;
    struct Case {
        const char* Button;
        int Presses;
        // A pointer to member lets one loop check different int fields of the same manager.
        int MinistryOfStateManager::*Level;
        int Level_;
        const char* Display;
        const char* Shown;
    } const cases[] = {
        {"FoodButtonDown", 1, &MinistryOfStateManager::Food, 4, "FoodSubsidyDisplay", "40%"},
        {"FoodButtonUp", 7, &MinistryOfStateManager::Food, 10, "FoodSubsidyDisplay", "100%"},
        {"FoodButtonUp", 1, &MinistryOfStateManager::Food, 10, "FoodSubsidyDisplay", "100%"},
        {"FoodButtonDown", 11, &MinistryOfStateManager::Food, 0, "FoodSubsidyDisplay", "0%"},
        {"HousingButtonDown", 1, &MinistryOfStateManager::Housing, 4, "HousingSubsidyDisplay", "40%"},
        {"EducationButtonUp", 2, &MinistryOfStateManager::Education, 7, "EducationSubsidyDisplay", "70%"},
        {"PublicAssemblyButtonDown", 1, &MinistryOfStateManager::PublicAssembly, 4, "PublicAssemblyPolicyDisplay", "40 %"},
        {"WelfareCheckButtonUp", 9, &MinistryOfStateManager::WelfareCheck, 10, "WelfareCheckPolicyDisplay", "100 %"},
        {"DressCodeButtonDown", 1, &MinistryOfStateManager::DressCode, 4, "DressCodePolicyDisplay", "4"},
        {"ImmigrationButtonDown", 6, &MinistryOfStateManager::Immigration, 0, "ImmigrationPolicyDisplay", "0 %"},
    };
    // Order matters for the four Food rows: the first leaves 4, then 7 presses up would make 11
    // and stop at 10, one more stays at 10, and 11 down end at 0. Moving or removing one of them
    // changes what the later ones must expect.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " x" + std::to_string(c.Presses));
        Press(w, c.Button, c.Presses);
        EXPECT_EQ(state.*c.Level, c.Level_);
        // The text is compared exactly, and its form differs by row: subsidies read "40%", most
        // policies "40 %" with a space, and the dress code the bare number.
        EXPECT_EQ(TextOf(w, c.Display), c.Shown);
    }
}

TEST(StatePanel, EitherButtonOfAYesNoPolicyFlipsItSoTwoPressesReturnIt) {
    TestWorld w = OpenFromMenu("StateMinistryButton", "MinistryOfStateMainUI");
    MinistryOfStateManager& state = *MinistryOfStateManager::Instance;
    struct Case {
        const char* Up;
        const char* Down;
        bool MinistryOfStateManager::*Flag;
        const char* Display;
    } const cases[] = {
        {"SatTVButtonUp", "SatTVButtonDown", &MinistryOfStateManager::SatTV, "SatTVPolicyDisplay"},
        {"MultinationalsButtonUp", "MultinationalsButtonDown", &MinistryOfStateManager::Multinationals, "MultinationalsPolicyDisplay"},
        {"PrivateVehiclesButtonUp", "PrivateVehiclesButtonDown", &MinistryOfStateManager::PrivateVehicles, "PrivateVehiclesPolicyDisplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Up);
        // The starting value is read from the game, so the test holds whichever way the policy is
        // set at first.
        const bool before = state.*c.Flag;
        Press(w, c.Up);
        EXPECT_NE(state.*c.Flag, before);
        EXPECT_EQ(TextOf(w, c.Display), state.*c.Flag ? "Yes" : "No");
        Press(w, c.Up);
        EXPECT_EQ(state.*c.Flag, before) << "twice returns it";
        Press(w, c.Down);
        // Two Up presses have brought the flag back to its start, so this single Down press must
        // leave it opposite, just as the first Up did.
        EXPECT_NE(state.*c.Flag, before) << "Down flips it too";
        EXPECT_EQ(TextOf(w, c.Display), state.*c.Flag ? "Yes" : "No");
    }
}

TEST(StatePanel, ThePopulationIconLogsItsPressCountsItAndShowsTheFigures) {
    TestWorld w = OpenFromMenu("StateMinistryButton", "MinistryOfStateMainUI");
    // Taken before the press, so clicks already counted while the menu was opened do not matter.
    const int icons = HelpManager::Instance->TopLeftIconsClicked;
    Press(w, "PopulationButton");
    EXPECT_TRUE(w.Find("PopulationMainUI").ActiveSelf());
    // The logged text has to keep this spelling for the check to pass.
    EXPECT_TRUE(w.Logged("CLIKC"));
    EXPECT_EQ(HelpManager::Instance->TopLeftIconsClicked, icons + 1);
    const NationManager& nation = *NationManager::Instance;
    // Stops here on an empty nation, so the figure compared next is a real one.
    ASSERT_GT(nation.PopulationTotal, 0.f);
    // The expected text is built from the live total, so the scene's population can change without
    // touching this test.
    EXPECT_EQ(TextOf(w, "PopTotDisplay"), NumberFormat::General(nation.PopulationTotal));
    EXPECT_EQ(TextOf(w, "PrivateEnterpriseWorkers"), "");

    // Back hides the main panel and the population panel both.
    Press(w, "MinistryOfStateBackButton");
    // Each panel's own switch is checked, so both have to be turned off themselves.
    EXPECT_FALSE(w.Find("MinistryOfStateMainUI").ActiveSelf());
    EXPECT_FALSE(w.Find("PopulationMainUI").ActiveSelf());
}

// A nation of nobody (as a game before 1969 may hold) reads a working-age share of 0 %.
TEST(StatePanel, WithNobodyInTheNationTheWorkingAgeShareReadsZero) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    NationManager& nation = *NationManager::Instance;
    // Both figures are cleared after the second has run and before the press that opens the panel.
    // With floats, 0 / 0 is not a number, so the share needs a case of its own to read 0 %.
    nation.PopulationTotal = 0.f;
    nation.WorkingAgePopulation = 0;
    Press(w, "PopulationButton");
    EXPECT_EQ(TextOf(w, "WorkingAgePop"), "0 (0 %)");
}

} // namespace
