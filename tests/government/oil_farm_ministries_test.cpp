// The oil and agriculture ministries' panels (tests/scenes/government/oil_panel.json and
// agriculture_panel.json, and the nation layer from the first scene): what they show, reached by
// the ministry menu and by walking up to their buildings, their refresh while shown, the oil sale
// and the farm recount.
#include <gtest/gtest.h>

#include <string>

#include "frame/HelpManager.h"
#include "frame/front_road.h"
#include "frame/nation_layer.h"
#include "government/MinistryOfAgriculture.h"
#include "government/MinistryOfAgricultureUI.h"
#include "government/MinistryOfOilManager.h"
#include "government/MinistryOfOilUI.h"
#include "government/NationalBankManager.h"
#include "nation/AgricultureManager.h"
#include "nation/OilManager.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

using front_road::Tap;

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

// The instance is tested before its panel is read, so a scene where the ministry's UI is not there
// yet counts as not shown instead of dereferencing null. FarmsShown does the same.
bool OilShown() { return MinistryOfOilUI::Instance && Shown(MinistryOfOilUI::Instance->MinistryOfOilMainUI); }
bool FarmsShown() {
    return MinistryOfAgricultureUI::Instance && Shown(MinistryOfAgricultureUI::Instance->MinistryOfAgricultureMainUI);
}

TEST(OilPanel, TheBuildingOpensItRefreshedAndItShowsTheOilIndustry) {
    TestWorld w = TestWorld::Load("tests/scenes/government/oil_panel.json");
    w.Seconds(3.1);
    ASSERT_TRUE(OilShown()) << "he stands 10 m from the building";
    struct Line {
        const char* Text;
        const char* Shows;
    } const lines[] = {
        {"GlobalOilPriceUSDText", "03.50"},   // two integer digits, two decimals
        {"OilProdYearText", "1234"},          // 1234.5 to even
        {"OilProdLifetimeText", "5678"},      // the wells' lifetime output
        {"OilStoredText", "0"},
        {"PipelineLengthText", "322"},
        {"InfrastructureText", "1"},          // the tank
        {"ReservesEstimatedText", "100000"},
    };
    // EXPECT rather than ASSERT, so one wrong figure does not hide the rest, and the object's name
    // goes into the failure message.
    for (const Line& l : lines) EXPECT_EQ(TextOf(w, l.Text), l.Shows) << l.Text;

    // Shown, it follows the figures every second; closed, it is left as it was.
    NationalBankManager::Instance->OilPriceGlobalUSD = 7.125f;
    // A little over the one-second period, so a refresh falls inside the wait wherever in its
    // cycle the panel stands.
    w.Seconds(1.05);
    // 7.125 is exact in binary, so it is a true tie: rounding to even would give 07.12. The
    // whole-number lines above round the other way, 1234.5 to 1234.
    EXPECT_EQ(TextOf(w, "GlobalOilPriceUSDText"), "07.13") << "the last decimal rounds half away from zero";
    ASSERT_TRUE(Tap(w, "OilMinistryBackButton"));
    EXPECT_FALSE(OilShown());
    NationalBankManager::Instance->OilPriceGlobalUSD = 12.4f;
    // Long enough for a running refresh to have written 12.40, so the old 07.13 below proves that
    // the closed panel stood still.
    w.Seconds(2);
    EXPECT_EQ(TextOf(w, "GlobalOilPriceUSDText"), "07.13");
    ASSERT_TRUE(Tap(w, "OilMinistryButton"));
    EXPECT_TRUE(OilShown());
    // Read right after the tap with no wait for the next second, so opening has to refresh the
    // text itself.
    EXPECT_EQ(TextOf(w, "GlobalOilPriceUSDText"), "12.40");
    // One, although the panel was opened twice: walking up to the building and tapping Back do not
    // count as ministry button clicks.
    EXPECT_EQ(HelpManager::Instance->MinistryButtonsClicked, 1);
}

TEST(OilPanel, ARefineryStartingWhenTooFewAreJoblessTakesTenJobsAway) {
    TestWorld w = TestWorld::Load("tests/scenes/government/oil_panel.json");
    w.Frames(2);
    // The refinery's 24 are not covered by 20, so 10 of the 63 go; the tank's 2 are covered.
    MinistryOfOilManager& oil = *MinistryOfOilManager::Instance;
    // 63 - 10 for the refinery + 2 for the tank = 55.
    EXPECT_EQ(oil.OilWorkersHired, 55);
    oil.OilWorkersHired = 8;
    // A release larger than the workforce is refused whole: the count neither goes to -4 nor stops
    // at 0.
    oil.FireOilWorkers(12);
    EXPECT_EQ(oil.OilWorkersHired, 8) << "releasing 12 of 8 changes nothing";
}

TEST(OilPanel, TheSaleSellsAStoreAbove100WholeAndSaysWhatItBrought) {
    struct Case {
        float Store, Price;
        float Income;
        // Null marks the case where nothing is sold; the checks below use it to choose the
        // expected store and to skip the message.
        const char* Says;
    } const cases[] = {
        {100.f, 3.5f, 0.f, nullptr},
        {100.4f, 12.4f, 12.4f, "Ð +12 M"},         // 100 barrels at 12.4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Store);
        // A fresh world for each case, so the money, store and message of one sale cannot reach
        // the next.
        TestWorld w = TestWorld::Load("tests/scenes/government/oil_panel.json");
        w.Frames(2);
        NationalBankManager& bank = *NationalBankManager::Instance;
        OilManager::Instance->OilStoredTotal = c.Store;
        bank.OilPriceGlobalUSD = c.Price;
        const float before = bank.Dinars;
        w.Seconds(360);
        // The tolerance tells whole barrels from fractions: 100 barrels at 12.4 bring 12.4, while
        // 100.4 would bring about 12.45.
        EXPECT_NEAR(bank.Dinars - before, c.Income, 1e-4f);
        // A sale empties the store, so the odd 0.4 barrel goes unpaid; exactly 100 is not above
        // the limit and stays.
        EXPECT_FLOAT_EQ(OilManager::Instance->OilStoredTotal, c.Says ? 0.f : c.Store);
        if (c.Says) EXPECT_EQ(TextOf(w, "QuickTextDisplay"), c.Says);
    }
}

TEST(AgriculturePanel, TheMenuShowsTheFarmsCountedAndItsRefreshRunsUntilBack) {
    TestWorld w = TestWorld::Load("tests/scenes/government/agriculture_panel.json");
    w.Frames(2);
    ASSERT_TRUE(Tap(w, "AgricultureMinistryButton"));
    ASSERT_TRUE(FarmsShown());
    EXPECT_EQ(HelpManager::Instance->MinistryButtonsClicked, 1);
    struct Line {
        const char* Text;
        const char* Shows;
    } const lines[] = {
        {"ExportWheatDisplayText", "No"},
        {"IrrigatedFarmsDisplayText", "2"},         // by the oasis and by the full reservoir
        {"FarmsDWithoutWaterDisplayText", "3"},     // 4 - 2, and the field of kind 1
        {"CurrentProductionDisplayText", "12"},     // 12.5 to even
        {"ExportedTotalDisplayText", "40"},
        {"ProducedTotalDisplayText", "100"},        // 99.5 to even
        {"OrchardsDisplayText", "1"},
        {"OlivesDisplayText", "1"},
        {"DatesDisplayText", "3"},
        {"BananasDisplayText", "4"},
        {"ChickpeasDisplayText", "4"},
        {"MintDisplayText", "0"},
    };
    for (const Line& l : lines) EXPECT_EQ(TextOf(w, l.Text), l.Shows) << l.Text;

    // A farm destroyed leaves the list at the next count but not the total: it has no water now.
    w->Destroy(w.Find("ReservoirFarm"));
    w.Seconds(1.05);
    EXPECT_EQ(AgricultureManager::Instance->PivotIrrigationFarms.size(), 3u);
    EXPECT_EQ(TextOf(w, "IrrigatedFarmsDisplayText"), "1");
    // The total stays at 4, so 4 - 1 irrigated + the field of kind 1 = 4, one more than before.
    EXPECT_EQ(TextOf(w, "FarmsDWithoutWaterDisplayText"), "4");

    // Two taps go there and back, which leaves the setting as it began; the stored value is then
    // checked against the text.
    for (const char* shows : {"Yes", "No"}) {
        ASSERT_TRUE(Tap(w, "ExportWheatButton"));
        EXPECT_EQ(TextOf(w, "ExportWheatDisplayText"), shows);
    }
    EXPECT_EQ(MinistryOfAgriculture::Instance->ExportWheat, 0);

    ASSERT_TRUE(Tap(w, "AgricultureBackButton"));
    EXPECT_FALSE(FarmsShown());
    // Changed after Back, so a refresh still running would put 77 in place of 12.
    AgricultureManager::Instance->CurrentProduction = 77.f;
    w.Seconds(2);
    EXPECT_EQ(TextOf(w, "CurrentProductionDisplayText"), "12") << "Back stopped the refresh";
}

TEST(AgriculturePanel, WalkingUpToTheBuildingOpensItCounted) {
    TestWorld w = TestWorld::Load("tests/scenes/government/agriculture_panel.json");
    w.Seconds(3.1);
    // Without this check the panel might have been open from the start, and the opening after the
    // move would prove nothing.
    ASSERT_FALSE(FarmsShown()) << "60 m off";
    PlayerMotor::Instance->PlayerRigidbody->Teleport({0.f, 1.05f, 45.f}, Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Seconds(3.1);
    ASSERT_TRUE(FarmsShown());
    // The same 3 as by the menu, so this way in runs the farm count too.
    EXPECT_EQ(TextOf(w, "FarmsDWithoutWaterDisplayText"), "3") << "counted as it opens";
}

TEST(MinistryRoad, FromTheFirstSceneTheMenuOpensTheOilAndAgriculturePanels) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    ASSERT_TRUE(Tap(w, "OilMinistryButton"));
    EXPECT_TRUE(OilShown());
    EXPECT_EQ(TextOf(w, "GlobalOilPriceUSDText"), "03.50");
    // The oil panel is put away before the next ministry is tapped, so each panel is opened from
    // the bare menu.
    ASSERT_TRUE(Tap(w, "OilMinistryBackButton"));
    ASSERT_TRUE(Tap(w, "AgricultureMinistryButton"));
    EXPECT_TRUE(FarmsShown());
    EXPECT_EQ(TextOf(w, "ExportWheatDisplayText"), "No");
    ASSERT_TRUE(Tap(w, "AgricultureBackButton"));
    EXPECT_FALSE(FarmsShown());
}

} // namespace
