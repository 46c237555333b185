// The justice ministry's panel, opened from the ministry menu in the nation layer: the settings'
// limits, which presses show at once and which at the next 1 s refresh, the crime figure, and the
// yes/no settings' toggle that turns any stored value but 1 into 1.
#include <gtest/gtest.h>

#include <string>

#include "government/MinistryOfJusticeManager.h"
#include "government/NationManager.h"
#include "government/ministry_panels.h"

using ministry_panels::OpenFromMenu;
using ministry_panels::Press;
using ministry_panels::TextOf;

namespace {

// Presses buttons on the open justice panel and checks each press twice over: in the field held by
// MinistryOfJusticeManager and in the text the panel shows. Every test starts from a world of its
// own made by OpenFromMenu, and Laws() needs that world, since it dereferences Instance unchecked.
// Starting values go straight into the managers, past the buttons, so the texts lag behind until a
// refresh or a press that redraws them.
MinistryOfJusticeManager& Laws() { return *MinistryOfJusticeManager::Instance; }

TEST(JusticePanel, TheSettingsStopAtTheirLimitsAndTheWagesShowAtOnceEvenThere) {
    TestWorld w = OpenFromMenu("JusticeMinistryButton", "MinistryOfJusticeMainUI");
    struct Case {
        const char* Button;
        int Presses;
        // A pointer to member lets one loop set and read any of the three settings through
        // Laws().*c.Setting.
        int MinistryOfJusticeManager::*Setting;
        // Stored in steps of ten. The speed limit steps down no lower than 6, so three presses
        // from 7 end at 6; a stored 0 stays 0 on a down press, yet climbs 0, 1, 2 on two up
        // presses.
        int Start, After;
        const char* Display;
        const char* ShownAtOnce;               // null: the press shows only at the next refresh
    } const cases[] = {
        {"JailTimeUpButton", 3, &MinistryOfJusticeManager::JailTime, 9, 10, "JailTimeDisplay", nullptr},
        {"JailTimeDownButton", 2, &MinistryOfJusticeManager::JailTime, 1, 0, "JailTimeDisplay", nullptr},
        {"PoliceWagesUpButton", 1, &MinistryOfJusticeManager::PoliceWages, 10, 10, "PoliceWageDisplay", "100 %"},
        {"PoliceWagesDownButton", 1, &MinistryOfJusticeManager::PoliceWages, 0, 0, "PoliceWageDisplay", "0 %"},
        {"SecretPoliceWagesUpButton", 2, &MinistryOfJusticeManager::SecretPoliceWages, 9, 10, "SecretPoliceWageDisplay", "100 %"},
        {"SecretPoliceWagesDownButton", 1, &MinistryOfJusticeManager::SecretPoliceWages, 0, 0, "SecretPoliceWageDisplay", "0 %"},
        {"SpeedLimitDownButton", 3, &MinistryOfJusticeManager::SpeedLimit, 7, 6, "SpeedLimitDisplay", nullptr},
        {"SpeedLimitDownButton", 1, &MinistryOfJusticeManager::SpeedLimit, 0, 0, "SpeedLimitDisplay", nullptr},
        {"SpeedLimitUpButton", 2, &MinistryOfJusticeManager::SpeedLimit, 0, 2, "SpeedLimitDisplay", nullptr},
        {"SpeedLimitUpButton", 3, &MinistryOfJusticeManager::SpeedLimit, 9, 10, "SpeedLimitDisplay", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " x" + std::to_string(c.Presses) + " from " + std::to_string(c.Start));
        Laws().*c.Setting = c.Start;
        // All rows share one world, so a refresh must pass first, or the text read next would
        // still belong to the row before.
        w.Seconds(1.1);
        const std::string before = TextOf(w, c.Display);
        Press(w, c.Button, c.Presses);
        EXPECT_EQ(Laws().*c.Setting, c.After);
        if (c.ShownAtOnce) EXPECT_EQ(TextOf(w, c.Display), c.ShownAtOnce);
        else EXPECT_EQ(TextOf(w, c.Display), before) << "unchanged until the refresh";
        w.Seconds(1.1);
        // Compared as a std::string because == on two const char* would compare addresses. A
        // stored 6 reads "60 km/h", a stored 10 wage "100 %".
        const char* unit = std::string(c.Display) == "SpeedLimitDisplay" ? " km/h" : " %";
        EXPECT_EQ(TextOf(w, c.Display), std::to_string(c.After * 10) + unit) << "the next refresh shows it";
    }
}

TEST(JusticePanel, TheYesNoSettingsToggleAndShowAtOnceAStoredTwoReadingNoAndBecomingOne) {
    TestWorld w = OpenFromMenu("JusticeMinistryButton", "MinistryOfJusticeMainUI");
    Laws().FreePress = 2;
    w.Seconds(1.1);
    EXPECT_EQ(TextOf(w, "FreePressDisplay"), "No");
    Press(w, "FreePressButton");
    EXPECT_EQ(Laws().FreePress, 1);
    EXPECT_EQ(TextOf(w, "FreePressDisplay"), "Yes");
    struct Case {
        const char* Button;
        const char* Display;
    } const cases[] = {{"FreePressButton", "FreePressDisplay"},
                       {"FreeEnterpriseButton", "FreeEnterpriseDisplay"},
                       {"FirearmsButton", "FirearmsDisplay"},
                       {"IdentityCardButton", "IdentityCardsDisplay"},
                       {"CurfewUpButton", "CurfewDisplay"},
                       {"CurfewDownButton", "CurfewDisplay"}};
    // Only before and after are compared, so the rows don't depend on what the scene stores. Both
    // curfew buttons flip the same display, neither being a one-way switch.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        const std::string before = TextOf(w, c.Display);
        Press(w, c.Button);
        const std::string after = TextOf(w, c.Display);
        EXPECT_NE(after, before) << "shown at once";
        Press(w, c.Button);
        EXPECT_EQ(TextOf(w, c.Display), before) << "twice returns it";
    }
}

TEST(JusticePanel, TheCrimeLevelReadsTimesTenWithTwoDecimals) {
    TestWorld w = OpenFromMenu("JusticeMinistryButton", "MinistryOfJusticeMainUI");
    NationManager::Instance->CrimeLevel = 0.1234f;
    // A wage press redraws the panel at once, crime figure included: 0.1234 × 10 = 1.234, cut to
    // "1.23". Waiting instead could let the nation's ten-second tick rebuild the planted level.
    Press(w, "PoliceWagesUpButton");
    EXPECT_EQ(TextOf(w, "CrimeRateDisplay"), "1.23");
}

} // namespace
