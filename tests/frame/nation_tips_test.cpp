// The nation layer's timed tips on the help line and its guide panel, in GameMainNew as a new game
// from 1969 enters it: the tips by time passing, the treasury and the regime's loyalty as they move,
// the guide by taps on the tool menu.
#include <gtest/gtest.h>

#include <string>

#include "frame/GameManager.h"
#include "frame/HelpManager.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "infantry/citizen_field.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"
#include "frame/nation_layer.h"

namespace {

const char* const TopLeft = "Tab Ðinars, Population or Soldier icon in Top-Left screen for details.";
const char* const TabCivilians = "Civilians and soldiers nearby can be tabbed.";
const char* const PrintMoney = "Print more money in the National Bank!";
const char* const Taxes = "Taxes can be increased at the National Bank.";
const char* const Oilfields = "Find new Oilfields to gain Ðinars.";
const char* const NearCivilians = "Being near civilians increases loyalty";
const char* const Dropping = "Loyalty is dropping.";
const char* const Subsidies = "Subsidies increases loyalty.";
const char* const Protect = "Protect civilians to keep them loyal.";

// The help line as the player sees it: empty while hidden.
std::string HelpLine(TestWorld& w) {
    Object& line = w.Find("HelpText");
    return line.ActiveInHierarchy() ? line.GetComponent<Text>()->Value : "";
}

// The treasury and the loyalty put where given just before the next pass of the tips (every 8 s
// from the scene's start), so the nation's own steps cannot move them first; the line as the pass
// leaves it.
double NextPass(TestWorld& w) { return (static_cast<int>(w->Now() / 8.0) + 1) * 8.0; }

std::string PassWith(TestWorld& w, float dinars, float loyalty) {
    const double next = NextPass(w);
    w.Seconds(next - 0.05 - w->Now());
    NationalBankManager::Instance->Dinars = dinars;
    NationManager::Instance->NationalRegimeLoyalty = loyalty;
    w.Seconds(0.15);
    return HelpLine(w);
}

// Quiet passes, with nothing for the money and loyalty tips, up to the last one at the given time.
void QuietUntil(TestWorld& w, double seconds) {
    while (NextPass(w) <= seconds) PassWith(w, 5000.f, 0.95f);
}

} // namespace

TEST(NationTips, TheMoneyAndLoyaltyTipsShowOnceEachAsTheirBandsAreReachedInOrder) {
    TestWorld w = EnterNationLayer();
    const HelpManager& help = *HelpManager::Instance;
    EXPECT_EQ(PassWith(w, 5000.f, 0.95f), "") << "a full treasury and a loyal nation need no tip";

    // The money falls straight past two bands: the lowest speaks; the others wait for their band.
    EXPECT_EQ(PassWith(w, -10.f, 0.95f), PrintMoney);
    w.Seconds(6.5);                         // the line goes out
    EXPECT_EQ(PassWith(w, -10.f, 0.95f), "") << "once only";
    EXPECT_EQ(PassWith(w, 400.f, 0.95f), Taxes);
    EXPECT_EQ(PassWith(w, 800.f, 0.95f), Oilfields);
    w.Seconds(6.5);
    EXPECT_EQ(PassWith(w, 800.f, 0.95f), "");
    EXPECT_EQ(help.PrintMoneyTip, 1);
    EXPECT_EQ(help.IncreaseTaxesTip, 1);
    EXPECT_EQ(help.FindNewOilfieldsTip, 1);

    // Loyalty sliding down through every band.
    for (const auto& [loyalty, tip] : {std::pair{0.55f, NearCivilians}, {0.48f, Dropping}, {0.4f, Subsidies},
                                       {0.2f, Protect}}) {
        SCOPED_TRACE(loyalty);
        EXPECT_EQ(PassWith(w, 2000.f, loyalty), tip);
    }
    w.Seconds(6.5);
    EXPECT_EQ(PassWith(w, 2000.f, 0.2f), "");
    EXPECT_EQ(help.LoyaltyGainTip, 4);

    // The top-left tip at the first pass after 150 s, once.
    QuietUntil(w, 150.0);
    EXPECT_EQ(help.TopLeftButtonsTip, 0);
    EXPECT_EQ(PassWith(w, 5000.f, 0.95f), TopLeft);
    EXPECT_GT(w->Now(), 150.0);
    EXPECT_EQ(help.TopLeftButtonsTip, 1);
    w.Seconds(6.5);
    EXPECT_EQ(PassWith(w, 5000.f, 0.95f), "");
    EXPECT_EQ(help.TopLeftButtonsTip, 1);
}

TEST(NationTips, ThreeTipsDueInOnePassLeaveTheLastOnTheLine) {
    TestWorld w = EnterNationLayer();
    const HelpManager& help = *HelpManager::Instance;
    QuietUntil(w, 180.0);
    EXPECT_EQ(help.TabCiviliansTip, 0);
    // 184 s: the civilians' tip, the treasury gone and the loyalty slipping, all in one pass.
    EXPECT_EQ(PassWith(w, -10.f, 0.55f), NearCivilians);
    EXPECT_EQ(help.TabCiviliansTip, 1);
    EXPECT_EQ(help.PrintMoneyTip, 1);
    EXPECT_EQ(help.LoyaltyGainTip, 1);
}

TEST(NationTips, WithHelpOffTheCountersAdvanceAndATappedCivilianAndASuddenFallSkipTheirTips) {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.HelpOff = true; });
    const HelpManager& help = *HelpManager::Instance;
    // A civilian walks up to the player, who taps him.
    Object& player = w.Find("Player");
    SoldierMotor& civilian = PersonAt(w, "Civilian", player.GetTransform().Position() +
                                                         player.GetTransform().Forward() * 6.f +
                                                         Vector3(0.f, 0.5f, 0.f));
    w.Seconds(4.5);                         // the distance switch's near check
    ASSERT_TRUE(civilian.NearPlayer);
    TapOn(w, civilian);
    EXPECT_EQ(help.CiviliansClicked, 1);

    EXPECT_EQ(PassWith(w, -10.f, 0.95f), "") << "help is off";
    EXPECT_EQ(help.PrintMoneyTip, 1) << "the tip counts as given";
    EXPECT_EQ(PassWith(w, 2000.f, 0.2f), "");
    QuietUntil(w, 200.0);
    EXPECT_EQ(help.LoyaltyGainTip, 0) << "a jump to 0.2 is not the fourth step";
    EXPECT_EQ(help.TopLeftButtonsTip, 1);
    EXPECT_EQ(help.TabCiviliansTip, 0) << "he has tapped a civilian already";
}

TEST(Guide, FromTheMenuANewGamesToolMenuOpensTheGuideWhosePagesShowOneAtATime) {
    TestWorld w = TestWorld::Load("Boot");
    w.Seconds(1);
    for (const char* button : {"NewGameButton", "InfantryButton", "ConfirmBranchButton", "JoinArmyButton"}) {
        SCOPED_TRACE(button);
        ui::Click(w.Find(button));
        w.Seconds(0.3);
    }
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    w.Seconds(1);

    const char* const pages[] = {"GuideGeneralPage", "GuideDinarsPage", "GuideOilPage", "GuideWaterPage", "GuideFarmingPage",
                                 "GuideCivilianPage", "GuideSoldierPage", "GuideRebelPage", "GuideMapPage"};
    auto shownPages = [&] {
        std::string shown;
        for (const char* page : pages)
            if (w.Find(page).ActiveInHierarchy()) shown += std::string(shown.empty() ? "" : " ") + page;
        return shown;
    };
    ui::Click(w.Find("ToolButton"));
    ASSERT_TRUE(w.Find("ToolMenuUI").ActiveSelf());
    ui::Click(w.Find("GuideButton"));
    EXPECT_TRUE(w.Find("GuideMainUI").ActiveSelf());
    EXPECT_FALSE(w.Find("ToolMenuUI").ActiveSelf()) << "the same tap shuts the tool menu";
    EXPECT_EQ(shownPages(), "GuideGeneralPage");

    for (const auto& [button, page] :
         {std::pair{"GuideMapButton", "GuideMapPage"}, {"GuideDinarsButton", "GuideDinarsPage"},
          {"GuideOilButton", "GuideOilPage"}, {"GuideWaterButton", "GuideWaterPage"},
          {"GuideFarmingButton", "GuideFarmingPage"}, {"GuideCivilianButton", "GuideCivilianPage"},
          {"GuideSoldierButton", "GuideSoldierPage"}, {"GuideRebelButton", "GuideRebelPage"},
          {"GuideGeneralButton", "GuideGeneralPage"}, {"GuideRebelButton", "GuideRebelPage"}}) {
        SCOPED_TRACE(button);
        ui::Click(w.Find(button));
        EXPECT_EQ(shownPages(), page);
    }
    ui::Click(w.Find("GuideBackButton"));
    EXPECT_FALSE(w.Find("GuideMainUI").ActiveSelf());

    ui::Click(w.Find("ToolButton"));
    ui::Click(w.Find("GuideButton"));
    EXPECT_TRUE(w.Find("GuideMainUI").ActiveSelf());
    EXPECT_EQ(shownPages(), "GuideRebelPage") << "the guide opens as it was left";
}
