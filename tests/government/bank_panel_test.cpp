// The national bank's panel, opened from the ministry menu in the nation layer: the tax steppers'
// limits, the figures' patterns, the year's income from one budget tick, and the two printing tips
// that Back shows once each.
#include <gtest/gtest.h>

#include "frame/HelpManager.h"
#include "frame/HelpUI.h"
#include "government/NationalBankManager.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"
#include "government/ministry_panels.h"

using ministry_panels::OpenFromMenu;
using ministry_panels::Press;
using ministry_panels::TextOf;

namespace {

// Looks the bank up on each call, so every test reads the manager of the world it has just opened.
NationalBankManager& Bank() { return *NationalBankManager::Instance; }

TEST(BankPanel, TheTaxesStayWithinTheirLimits) {
    TestWorld w = OpenFromMenu("NationalBankMinistryButton", "NationalBankMainUI");
    // Rate is a pointer to member, so one loop can drive both taxes. A press moves a rate by 1 and
    // stops at its limits: TaxRate at 50 stays at 50, while ShopTaxRate runs on to 100. Both stop
    // at 0.
    struct Case {
        const char* Button;
        float NationalBankManager::*Rate;
        float Start, After;
        const char* Display;
        const char* Shown;
    } const cases[] = {
        {"TaxRateUpButton", &NationalBankManager::TaxRate, 50.f, 50.f, "TaxRateDisplay", "50.00"},
        {"TaxRateDownButton", &NationalBankManager::TaxRate, 50.f, 49.f, "TaxRateDisplay", "49.00"},
        {"TaxRateDownButton", &NationalBankManager::TaxRate, 0.f, 0.f, "TaxRateDisplay", "0.00"},
        {"ShopTaxRateDownButton", &NationalBankManager::ShopTaxRate, 0.f, 0.f, "ShopTaxRateDisplay", "0.00"},
        {"ShopTaxRateUpButton", &NationalBankManager::ShopTaxRate, 100.f, 100.f, "ShopTaxRateDisplay", "100.00"},
        {"ShopTaxRateUpButton", &NationalBankManager::ShopTaxRate, 5.f, 6.f, "ShopTaxRateDisplay", "6.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        // The rate is written straight into the bank, past the buttons, so a case can begin right
        // on a limit; the display is read only after the press.
        Bank().*c.Rate = c.Start;
        Press(w, c.Button);
        EXPECT_FLOAT_EQ(Bank().*c.Rate, c.After);
        EXPECT_EQ(TextOf(w, c.Display), c.Shown);
    }
}

TEST(BankPanel, TheFiguresReadInTheirPatternsAndTheYearsIncomeIsSeventyTwoTicks) {
    TestWorld w = OpenFromMenu("NationalBankMinistryButton", "NationalBankMainUI");
    // The integer part is padded to two digits and the fraction rounded to two, so 3.456 reads
    // 03.46. These fields are set behind the panel's back, hence the wait of over a second before
    // the texts are read.
    Bank().Dinars = 3.456f;
    Bank().CurrencyRate = 0.9f;
    Bank().GoldInVault = 120.5f;
    w.Seconds(1.1);
    EXPECT_EQ(TextOf(w, "BankDinarsDisplay"), "03.46 M");
    EXPECT_EQ(TextOf(w, "CurrencyRateDisplay"), "0.900 $/Ð");
    EXPECT_EQ(TextOf(w, "GoldInVaultDisplay"), "120 Kg") << "a half goes to the even neighbour";

    Press(w, "IncomeExpensesButton");
    ASSERT_TRUE(w.Find("NationalBankIncomeExpensesUI").ActiveSelf());
    // One tick's amounts; the view shows them times 72 in whole millions, so a wage cost of 1
    // reads 72 M. Upkeep is given no amount here and its text is expected empty, not 0 M.
    Bank().TaxIncome = 0.02f;
    Bank().ArmyWageCost = 1.f;
    w.Seconds(1.1);
    EXPECT_EQ(TextOf(w, "TaxeIncomeDisplay"), "1 M") << "0.02 x 72 = 1.44";
    EXPECT_EQ(TextOf(w, "ArmyWagesExpenseDisplay"), "72 M");
    EXPECT_EQ(TextOf(w, "UpkeepDisplay"), "");
    Press(w, "IncomeExpensesBackButton");
    EXPECT_FALSE(w.Find("NationalBankIncomeExpensesUI").ActiveSelf());
    EXPECT_FALSE(w.Find("NationalBankMainUI").ActiveSelf()) << "Back hides both views";
}

TEST(BankPanel, BackShowsEachPrintingTipOnce) {
    TestWorld w = OpenFromMenu("NationalBankMinistryButton", "NationalBankMainUI");
    // The counter picks the tip: 1 gives the first, 2 the second, and at 3 Back says nothing more
    // and leaves it at 3.
    HelpManager::Instance->PrintMoneyTip = 1;
    const char* const tips[] = {"The People wont like this.", "Money printing causes inflation.", nullptr};
    for (const char* tip : tips) {
        SCOPED_TRACE(tip ? tip : "after both");
        // Cleared each round, or the tip of the round before would still stand there and the last
        // round, which expects no text, would fail.
        HelpUI::Instance->HelpText->Value = "";
        Press(w, "NationalBankMinistryButton");
        Press(w, "NationalBankBackButton");
        EXPECT_EQ(HelpUI::Instance->HelpText->Value, tip ? tip : "");
    }
    EXPECT_EQ(HelpManager::Instance->PrintMoneyTip, 3);
}

TEST(BankPanel, PrintingShowsTheNewSupplyAtOnce) {
    TestWorld w = OpenFromMenu("NationalBankMinistryButton", "NationalBankMainUI");
    const float supply = Bank().MoneySupply;
    Press(w, "MoneySupplyUpButton");
    // Must hold first: had the press changed nothing, the display could match the old supply and
    // the next check would prove nothing. The size of the step is left open.
    ASSERT_GT(Bank().MoneySupply, supply);
    EXPECT_EQ(TextOf(w, "MoneySupplyDisplay"), NumberFormat::Format(Bank().MoneySupply, "0.00") + " M");
}

} // namespace
