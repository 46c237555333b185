// The tourism ministry's panel, opened from the ministry menu in the nation layer: the visa in
// steps of ten days within 0 to 90, the guards 0 to 3, the two toggles, every press shown at once,
// and the totals as the panel writes them.
#include <gtest/gtest.h>

#include <string>

#include "government/MinistryOfTourismManager.h"
#include "nation/TouristManager.h"
#include "government/ministry_panels.h"

using ministry_panels::OpenFromMenu;
using ministry_panels::Press;
using ministry_panels::TextOf;

namespace {

// Presses the tourism panel's buttons and checks, after each press, both the policy held by the
// ministry's manager and the text on the screen. Each test opens its own world from the menu and
// reaches the policies through Policies(), which reads Instance anew at each call. The first two
// tests walk tables of button, policy and expected result. The last writes the totals straight
// into the tourists' manager and lets the clock carry them to the panel.
MinistryOfTourismManager& Policies() { return *MinistryOfTourismManager::Instance; }

TEST(TourismPanel, TheVisaAndTheGuardsStepWithinTheirRangesShownAtOnce) {
    TestWorld w = OpenFromMenu("TourismMinistryButton", "MinistryOfTourismMainUI");
    struct Case {
        const char* Button;
        // A pointer to member lets the one loop set and read either policy, so a further button
        // needs only a row.
        int MinistryOfTourismManager::*Policy;
        int Start, After;
        const char* Display;
        const char* Shown;
    } const cases[] = {
        {"TouristVisaDaysDownButton", &MinistryOfTourismManager::TouristVisaDays, 5, 5, "TouristVisa", "5 days"},
        {"TouristVisaDaysUpButton", &MinistryOfTourismManager::TouristVisaDays, 5, 15, "TouristVisa", "15 days"},
        {"TouristVisaDaysUpButton", &MinistryOfTourismManager::TouristVisaDays, 80, 90, "TouristVisa", "90 days"},
        {"TouristVisaDaysUpButton", &MinistryOfTourismManager::TouristVisaDays, 90, 90, "TouristVisa", "90 days"},
        {"TouristVisaDaysDownButton", &MinistryOfTourismManager::TouristVisaDays, 10, 0, "TouristVisa", "0 days"},
        {"TouristSecurityGuardsUpButton", &MinistryOfTourismManager::SecurityGuards, 0, 1, "SecurityGuards", "Min."},
        {"TouristSecurityGuardsUpButton", &MinistryOfTourismManager::SecurityGuards, 1, 2, "SecurityGuards", "Med."},
        {"TouristSecurityGuardsUpButton", &MinistryOfTourismManager::SecurityGuards, 2, 3, "SecurityGuards", "Max."},
        {"TouristSecurityGuardsUpButton", &MinistryOfTourismManager::SecurityGuards, 3, 3, "SecurityGuards", "Max."},
        {"TouristSecurityGuardsDownButton", &MinistryOfTourismManager::SecurityGuards, 0, 0, "SecurityGuards", "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " from " + std::to_string(c.Start));
        // Each row writes its own start, so the rows do not depend on their order. From 5 a step
        // down would give -5 and the visa stays at 5: a step that leaves the range is refused, not
        // cut short at 0. From 10 the same button does reach 0.
        Policies().*c.Policy = c.Start;
        Press(w, c.Button);
        EXPECT_EQ(Policies().*c.Policy, c.After);
        EXPECT_EQ(TextOf(w, c.Display), c.Shown);
    }
}

TEST(TourismPanel, EitherButtonOfTheGuideRuleAndOfHuntingFlipsIt) {
    TestWorld w = OpenFromMenu("TourismMinistryButton", "MinistryOfTourismMainUI");
    // The rows below build on one another from these two values: the first press of each pair
    // turns its policy on and the second turns it off again, whichever way the button points.
    Policies().TourGuidesNeeded = false;
    Policies().HuntingTourism = false;
    struct Case {
        const char* Button;
        bool MinistryOfTourismManager::*Policy;
        bool After;
        // The guides' text answers the opposite question to the policy: with TourGuidesNeeded
        // true, AllowNoGuides reads "No". The hunting text follows its policy directly.
        const char* Display;
        const char* Shown;
    } const cases[] = {
        {"UnGuidedToursUpButton", &MinistryOfTourismManager::TourGuidesNeeded, true, "AllowNoGuides", "No"},
        {"UnGuidedToursDownButton", &MinistryOfTourismManager::TourGuidesNeeded, false, "AllowNoGuides", "Yes"},
        {"HuntingTourismDownButton", &MinistryOfTourismManager::HuntingTourism, true, "HuntingTourism", "Yes"},
        {"HuntingTourismUpButton", &MinistryOfTourismManager::HuntingTourism, false, "HuntingTourism", "No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        Press(w, c.Button);
        EXPECT_EQ(Policies().*c.Policy, c.After);
        EXPECT_EQ(TextOf(w, c.Display), c.Shown);
    }
}

TEST(TourismPanel, TheTotalsReadRoundedHalvesToEvenAndRefreshEverySecond) {
    TestWorld w = OpenFromMenu("TourismMinistryButton", "MinistryOfTourismMainUI");
    TouristManager& tourism = *TouristManager::Instance;
    Policies().TouristVisaDays = 0;            // no arrivals to move the totals
    tourism.TouristIncomeTotal = 12.5f;
    tourism.TouristVisitedTotal = 40;
    tourism.TouristKilledTotal = 2;
    tourism.Hotels = 3;
    // Just over one second, so that one refresh falls within the wait; the fields were written
    // without telling the panel.
    w.Seconds(1.1);
    EXPECT_EQ(TextOf(w, "TouristIncome"), "12 M");
    EXPECT_EQ(TextOf(w, "TouristVisited"), "40");
    EXPECT_EQ(TextOf(w, "TouristDeaths"), "2");
    EXPECT_EQ(TextOf(w, "Hotels"), "3");
    // Like 12.5 above, 2.5 has an even number below it, so it reads 2, where rounding halves up
    // would give 3.
    tourism.TouristRating = 2.5f;
    w.Seconds(1.1);
    EXPECT_EQ(TextOf(w, "TouristRating"), "2");
    Press(w, "MinistryOfTourismBackButton");
    EXPECT_FALSE(w.Find("MinistryOfTourismMainUI").ActiveSelf());
}

} // namespace
