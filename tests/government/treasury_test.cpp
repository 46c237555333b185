// The treasury as time passes and as its panel asks: the start, the ten-second budget (taxes,
// wages, debt, food, welfare, oil wages) in its order, printing money, repayment and tribute.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "frame/GameManager.h"
#include "government/MinistryOfAgriculture.h"
#include "government/MinistryOfOilManager.h"
#include "government/MinistryOfStateManager.h"
#include "government/NationalBankManager.h"
#include "government/NationManager.h"
#include "government/RegimeStrategyManager.h"
#include "nation/AgricultureManager.h"
#include "persistence/LoadManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "support/TestWorld.h"

namespace {

// Runs the national bank through its ten-second budgets and its direct calls, and checks money,
// debt, food and the currency's rate after them. Most tests build a Treasury, which loads this
// scene and holds references to the managers that share the nation's state. They set the figures a
// budget reads, let the clock pass the tick and compare the result. Figures must be set before the
// tick, since a budget works from what it finds then.
constexpr const char* Scene = "tests/scenes/government/treasury.json";

// W is declared first because members are built in that order: the references below it bind to
// Instances that the loaded scene provides. A reference made before the load would have nothing to
// bind to.
struct Treasury {
    TestWorld W = TestWorld::Load(Scene);
    NationalBankManager& Bank = *NationalBankManager::Instance;
    NationManager& Nation = *NationManager::Instance;
    MinistryOfStateManager& State = *MinistryOfStateManager::Instance;
    AgricultureManager& Farms = *AgricultureManager::Instance;
    Treasury() { W.Frames(1); }               // started: the start's debt and clock are set
    // Waits until the clock reads 10.05 s, however much has passed already, so it serves only for
    // the first budget; later ticks are reached with W.Seconds(10).
    void Budget() { W.Seconds(10.05 - W->Now()); }   // just past the first budget, 10 s in
    std::string ColourLine() { return W.Find("QuickTextColorDisplay").GetComponent<Text>()->Value; }
};

TEST(Treasury, ANewGameOwesItsStartingMoneyAndAnEarlyOneStartsWithNone) {
    struct Case {
        const char* Fixture;
        float Dinars, Debt;
    } const cases[] = {
        {Scene, 100.f, 100.f},
        {"tests/scenes/government/treasury_early.json", 0.f, 100.f},
        {"tests/scenes/government/treasury_resumed.json", 100.f, 7.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fixture);
        TestWorld w = TestWorld::Load(c.Fixture);
        w.Frames(1);
        EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, c.Dinars);
        EXPECT_FLOAT_EQ(NationalBankManager::Instance->ForeignDebt, c.Debt);
        EXPECT_FLOAT_EQ(NationalBankManager::Instance->TimeSinceLastMoneyPrinting, 360.f);
    }
}

TEST(Treasury, IncomeTaxFallsPerUnitAsItsRateRises) {
    struct Case {
        float Rate, Income;
    } const cases[] = {{9.f, 0.0225f}, {10.f, 0.02f}, {39.f, 0.039f}, {40.f, 0.02f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rate);
        Treasury t;
        t.Bank.TaxRate = c.Rate;
        // Without debt there is no service to pay, so the change in money is the tax alone.
        t.Bank.ForeignDebt = 0.f;
        t.Budget();
        EXPECT_NEAR(t.Bank.TaxIncome, c.Income, 1e-6f);
        EXPECT_NEAR(t.Bank.Dinars, 100.f + c.Income, 1e-4f);
    }
}

TEST(Treasury, PaymentsTheMoneyCannotMeetAreSkippedWelfareIsPaidRegardless) {
    Treasury t;
    t.Bank.Dinars = 1.f;
    t.Bank.ForeignDebt = 500.f;                // 0.5 a tick
    RegimeStrategyManager::Instance->SoldiersDeployedTotal = 720;   // 10 a tick
    t.Budget();
    EXPECT_NEAR(t.Bank.ArmyWageCost, 10.f, 1e-4f);
    EXPECT_NEAR(t.Bank.Dinars, 0.5f, 1e-5f) << "the wages went unpaid, the debt service was paid";

    // The next budget starts from 0.5: the debt service takes it to 0, welfare to -1, and the oil
    // wages of 0.1 cannot be met. Were welfare taken first, the money would stand at -0.5 and the
    // debt would go unpaid, so the -1 also fixes the order.
    t.State.WelfareCheck = 10;                 // 1000 × 0.001 × 1 a tick
    MinistryOfOilManager::Instance->OilWorkersDeployed = 10;
    MinistryOfOilManager::Instance->Wages = 1;
    t.W.Seconds(10);
    // Welfare is a thousandth of the people, who grow a little each tick.
    EXPECT_NEAR(t.Bank.Dinars, -1.f, 0.02f) << "debt paid, welfare taken below 0, oil wages skipped";
    // The cost is worked out even on a tick that cannot pay it.
    EXPECT_NEAR(t.Bank.OilWorkerWageCost, 0.1f, 1e-6f);
    t.W.Seconds(10);
    EXPECT_NEAR(t.Bank.Dinars, -2.f, 0.02f) << "below 0 only welfare is paid";
    // Neither a paid nor a skipped service changes the debt itself.
    EXPECT_FLOAT_EQ(t.Bank.ForeignDebt, 500.f);
}

TEST(Treasury, WheatIsImportedByThePeoplesSizeAndTheDifficultyAndFreeAtFoodLevelZero) {
    struct Case {
        float People;
        int Mode, Food;
        int Lot;
        float Cost;                            // the lot × 0.001 × food × 0.1 × the difficulty's factor
    } const cases[] = {
        // Far enough from each bound that the nation's own growth this tick crosses none.
        {500.f, 0, 10, 250, 250 * 0.001f * 0.8f},
        {1500.f, 1, 10, 500, 500 * 0.001f},
        {3000.f, 2, 5, 1000, 1000 * 0.001f * 0.5f * 1.2f},
        {5000.f, 3, 10, 2000, 2000 * 0.001f * 1.4f},
        {5000.f, 1, 0, 2000, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.People);
        Treasury t;
        t.Nation.PopulationTotal = c.People;
        GameManager::Instance->Mode = c.Mode;
        t.State.Food = c.Food;
        t.Bank.ForeignDebt = 0.f;
        t.Farms.WheatStoredTotal = 0.f;
        // Set by hand, so that the import has to clear it.
        t.Nation.StarvingPopulation = true;
        // Stops 0.1 s short of the tick to read the money just before the charge; Budget() then
        // covers the last 0.15 s.
        t.W.Seconds(9.9 - t.W->Now());
        const float before = t.Bank.Dinars;
        t.Budget();
        EXPECT_EQ(t.Bank.WheatToImport, c.Lot);
        EXPECT_NEAR(t.Bank.FoodCost, c.Cost, 1e-6f);
        EXPECT_FLOAT_EQ(t.Farms.WheatStoredTotal, static_cast<float>(c.Lot)) << "this tick's need is not taken";
        EXPECT_FALSE(t.Nation.StarvingPopulation);
        EXPECT_EQ(t.ColourLine(), std::to_string(c.Lot) + " Wheat Imported");
        // Only an upper bound: at least the cost must have gone, give or take 1e-4.
        EXPECT_LT(t.Bank.Dinars, before - c.Cost + 1e-4f);
    }
    Treasury t;
    t.Bank.Dinars = 0.1f;
    t.Bank.ForeignDebt = 0.f;
    t.State.Food = 10;
    t.Farms.WheatStoredTotal = 0.f;
    t.Budget();
    EXPECT_TRUE(t.Nation.StarvingPopulation) << "0.5 for wheat, 0.1 in the till";
    EXPECT_FLOAT_EQ(t.Farms.WheatStoredTotal, 0.f);

    Treasury full;
    // The 3 is a marker: a budget that priced any wheat would overwrite it. The store loses only
    // the 20 the people eat, with some slack for their growth.
    full.Bank.FoodCost = 3.f;
    full.Budget();
    EXPECT_NEAR(full.Farms.WheatStoredTotal, 1000000.f - 20.f, 0.2f);
    EXPECT_FLOAT_EQ(full.Bank.FoodCost, 3.f) << "a full store never asks the price";
}

TEST(Treasury, ThreePrintingsMayComeAtOnceAFourthOnlyAfterThreeHundredSeconds) {
    Treasury t;
    // Still before the first budget, so the money moves by the printings alone. Each adds a tenth
    // of the supply, 100 + 110 + 121 = 331, and cuts the rate to nine tenths: 0.9 × 0.9 × 0.9 =
    // 0.729.
    t.W.Seconds(1);
    for (int i = 0; i < 3; ++i) t.Bank.MoneySupplyIncrease();
    EXPECT_NEAR(t.Bank.MoneySupply, 1331.f, 1e-2f);
    EXPECT_NEAR(t.Bank.Dinars, 100.f + 331.f, 1e-2f);
    EXPECT_NEAR(t.Bank.CurrencyRate, 0.729f, 1e-5f);
    EXPECT_NEAR(t.Nation.NationalRegimeLoyalty, 0.05f, 1e-5f);
    const float supply = t.Bank.MoneySupply, rate = t.Bank.CurrencyRate;
    t.W.Seconds(290);                          // 29 budgets
    // Read after the wait, because the budgets in between may have changed it; the refused
    // printing must leave it as it is.
    const float dinars = t.Bank.Dinars;
    t.Bank.MoneySupplyIncrease();
    EXPECT_EQ(t.ColourLine(), "No Paper left, try later!");
    EXPECT_FLOAT_EQ(t.Bank.MoneySupply, supply);
    EXPECT_FLOAT_EQ(t.Bank.CurrencyRate, rate);
    EXPECT_FLOAT_EQ(t.Bank.Dinars, dinars);
    EXPECT_EQ(t.Bank.MoneyPrintingCount, 3);
    // Brings the wait since the third printing from 290 s to the 300 s it needs.
    t.W.Seconds(10);
    t.Bank.MoneySupplyIncrease();
    EXPECT_EQ(t.Bank.MoneyPrintingCount, 4);
    EXPECT_NEAR(t.Bank.CurrencyRate, rate * 0.9f, 1e-6f);
}

TEST(Treasury, RepaymentNeedsAThousandOfBothDebtAndMoney) {
    struct Case {
        float Dinars, Debt, DinarsAfter, DebtAfter;
    } const cases[] = {{1000.f, 1500.f, 0.f, 500.f}, {999.f, 5000.f, 999.f, 5000.f}, {5000.f, 999.f, 5000.f, 999.f}};
    for (const Case& c : cases) {
        Treasury t;
        t.Bank.Dinars = c.Dinars;
        t.Bank.ForeignDebt = c.Debt;
        t.Bank.ForeignDebtDecrease();
        EXPECT_FLOAT_EQ(t.Bank.Dinars, c.DinarsAfter);
        EXPECT_FLOAT_EQ(t.Bank.ForeignDebt, c.DebtAfter);
    }
}

TEST(Treasury, ARestoredCurrencyRateIsTakenOnlyWhenPositiveAndFinite) {
    Treasury t;
    // Infinity passes a plain test for above 0, so it needs the check for finite as well. The war
    // ministry divides its prices by this rate, so a 0 would make them infinite.
    for (float bad : {0.f, -0.5f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(t.Bank.RestoreCurrencyRate(bad));
        EXPECT_FLOAT_EQ(t.Bank.CurrencyRate, 1.f);
    }
    EXPECT_TRUE(t.Bank.RestoreCurrencyRate(0.8f));
    EXPECT_FLOAT_EQ(t.Bank.CurrencyRate, 0.8f);
}

TEST(Treasury, ALongRunKeepsEveryFigureFinite) {
    Treasury t;
    t.Nation.PopulationTotal = 0.f;            // as an early start leaves it
    t.Bank.TaxRate = 20.f;
    t.State.WelfareCheck = 5;
    t.State.Food = 5;
    t.Farms.WheatStoredTotal = 0.f;
    // Sixty budgets, starting from a nation of nobody. A share taken per head would be 0 ÷ 0
    // there, and the NaN would spread to each figure computed from it.
    t.W.Seconds(600);
    for (float figure : {t.Bank.Dinars, t.Bank.CurrencyRate, t.Bank.FoodCost, t.Nation.PopulationTotal,
                         t.Nation.UnemploymentRate, t.Nation.NationalRegimeLoyalty, t.Nation.CrimeLevel})
        EXPECT_TRUE(std::isfinite(figure));
    // Loyalty and crime are fractions, and the run must not push them past either end.
    EXPECT_GE(t.Nation.NationalRegimeLoyalty, 0.f);
    EXPECT_LE(t.Nation.NationalRegimeLoyalty, 1.f);
    EXPECT_GE(t.Nation.CrimeLevel, 0.f);
    EXPECT_LE(t.Nation.CrimeLevel, 1.f);
}

} // namespace
