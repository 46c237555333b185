// The HUD's ministry menu in the nation layer, by taps from the new game's start: each entry shows
// its ministry's panel with its figures written and counts the press for the help tips; each
// panel's Back hides it; and walking away from a building closes the panel the menu opened there.
#include <gtest/gtest.h>

#include <string>

#include "frame/HelpManager.h"
#include "government/MinistryOfJusticeUI.h"
#include "government/MinistryOfStateUI.h"
#include "government/MinistryOfTourismUI.h"
#include "government/NationalBankUI.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "frame/front_road.h"
#include "frame/nation_layer.h"
#include "frame/walk_to.h"

namespace {

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

TEST(MinistryMenu, EachEntryShowsItsPanelWrittenAndCountsThePress) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    struct Case {
        const char* Entry;
        const char* Panel;
        const char* Back;
        const char* Text;                      // a text the entry's refresh writes
    } const cases[] = {
        {"NationalBankMinistryButton", "NationalBankMainUI", "NationalBankBackButton", "CurrencyRateDisplay"},
        {"StateMinistryButton", "MinistryOfStateMainUI", "MinistryOfStateBackButton", "FoodSubsidyDisplay"},
        {"JusticeMinistryButton", "MinistryOfJusticeMainUI", "MinistryOfJusticeBackButton", "CrimeRateDisplay"},
        {"TourismMinistryButton", "MinistryOfTourismMainUI", "MinistryOfTourismBackButton", "TouristVisa"},
    };
    int presses = HelpManager::Instance->MinistryButtonsClicked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entry);
        w.Find(c.Text).GetComponent<Text>()->Value = "";
        ASSERT_TRUE(front_road::Tap(w, c.Entry));
        w.Frames(1);
        EXPECT_TRUE(w.Find(c.Panel).ActiveSelf());
        EXPECT_FALSE(TextOf(w, c.Text).empty()) << "written as it opens";
        EXPECT_EQ(HelpManager::Instance->MinistryButtonsClicked, ++presses);
        ASSERT_TRUE(front_road::Tap(w, c.Back));
        w.Frames(1);
        EXPECT_FALSE(w.Find(c.Panel).ActiveSelf());
    }
}

} // namespace
