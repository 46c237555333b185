// The home nation as time passes: the start, the ten-second tick (growth or starvation, housing and
// tent camps, jobs, crime rebuilt from nothing) and the one-second regional split.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "frame/GameManager.h"
#include "frame/HelpManager.h"
#include "government/MinistryOfStateManager.h"
#include "government/NationalBankManager.h"
#include "government/NationManager.h"
#include "government/RegimeStrategyManager.h"
#include "nation/BuildingManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "support/TestWorld.h"

namespace {

// Plants figures in a freshly started nation, runs the clock past the ten-second tick and compares
// what the tick made of them. The tables that run the tick build a new Nation for each row, so no
// population, queue or tip count carries over. Figures have to be set after construction and
// before FirstTick, since the start writes some of its own. The last two tests load other scenes:
// one with a housing list of the wrong length, one an early game run for a minute.
constexpr const char* Scene = "tests/scenes/government/nation.json";

// Members initialise in the order declared, so W must stay first: the managers' Instances that N
// and State bind to come with the loaded scene. FirstTick waits up to a clock reading of 10.05 s,
// not for a fixed span, so time already spent doesn't shift it.
struct Nation {
    TestWorld W = TestWorld::Load(Scene);
    NationManager& N = *NationManager::Instance;
    MinistryOfStateManager& State = *MinistryOfStateManager::Instance;
    Nation() { W.Frames(1); }                 // started
    // Up to just after the first tick, which comes 10 s after the start.
    void FirstTick() { W.Seconds(10.05 - W->Now()); }
};

TEST(NationTick, TheStartHiresTheBuildersAndCountsTheJobsTheTicksComeTenSecondsApart) {
    Nation n;
    EXPECT_EQ(n.N.ConstructionWorkers, 16);
    EXPECT_EQ(n.N.Unemployed, 500 - 16);
    // 1000 people give 1000 / 100 = 10, and the fixed ten bring it to 20.
    EXPECT_EQ(n.N.GovernmentWorkers, 10 + 10) << "a hundredth of the people and ten";
    EXPECT_FLOAT_EQ(n.N.UnemploymentRate, 48.f);
    EXPECT_EQ(n.N.PopulationRegion, (std::vector<int>{250, 750, 0}));

    n.W.Seconds(9.9 - n.W->Now());
    EXPECT_FLOAT_EQ(n.N.PopulationTotal, 1000.f);
    n.W.Seconds(0.2);
    const float afterOne = n.N.PopulationTotal;
    EXPECT_GT(afterOne, 1000.f);
    // Equal again shortly before the second tick: between ticks the population does not creep.
    n.W.Seconds(9.7);
    EXPECT_FLOAT_EQ(n.N.PopulationTotal, afterOne);
    n.W.Seconds(0.2);
    EXPECT_GT(n.N.PopulationTotal, afterOne);
}

TEST(NationTick, GrowthFollowsLoyaltyFoodAndImmigrationAndRecountsTheDraft) {
    struct Case {
        const char* Name;
        float People, Loyalty;
        int Food, Immigration;
        int Growth;
    } const cases[] = {
        // (0.5 × 0.01 + 5 × 0.00125 + 0.0025 + 2 × 0.004) × 0.35 = 0.0076125 of 10000
        {"loyal, fed and open", 10000.f, 0.5f, 5, 2, 76},
        // 0.0025 × 0.35 of 28571 is 24.9996
        {"nothing but the base rate", 28571.f, 0.f, 0, 0, 25},
        {"nobody", 0.f, 0.5f, 10, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Nation n;
        n.N.PopulationTotal = c.People;
        n.N.HousingCapacity = 1.0e6f;
        n.N.NationalRegimeLoyalty = c.Loyalty;
        n.State.Food = c.Food;
        n.State.Immigration = c.Immigration;
        // The first row's rate is 0.0076125; × 72 it gives the yearly 0.5481 checked below.
        const float rate = (c.Loyalty * 0.01f + (c.Food * 0.00125f + 0.0025f) + c.Immigration * 0.004f) * 0.35f;
        n.FirstTick();
        // The second row is picked to fall just under 25, so rounding gives 25 where truncation
        // would give 24, one short of a tent camp.
        EXPECT_EQ(n.N.PopulationGrowth, c.Growth);
        EXPECT_FLOAT_EQ(n.N.PopulationTotal, c.People + c.Growth);
        EXPECT_NEAR(n.N.PopulationGrowthRatePA, rate * 72.f, 1e-6f);
        // Counted from the people after growth: 10076 × (0.5 − 0.0076125) = 4961.3 gives 4961,
        // where the old 10000 would give 4924.
        EXPECT_EQ(n.N.WorkingAgePopulation, static_cast<int>(std::nearbyint((c.People + c.Growth) * (0.5f - rate))));
        EXPECT_EQ(RegimeStrategyManager::Instance->SoldiersDrafted,
                  static_cast<int>(std::nearbyint((c.People + c.Growth) * 2 * 0.025)));
        EXPECT_EQ(n.N.ResidentsForNextTent, 0) << "25 gathered raise a tent camp and start again";
    }
}

TEST(NationTick, StarvingPeopleShrinkAboveFiveHundredAndOneAndTheHelpLineShowsOnce) {
    struct Case {
        float People;
        float After;
        int Growth;
    } const cases[] = {{1000.f, 975.f, -25}, {502.f, 489.f, -13}, {501.f, 501.f, 7}};
    // The loss is 2.5 % of the people, rounded: 502 × 0.025 = 12.55 takes 13 and leaves 489. At
    // 501 nobody is taken, so the 7 planted below survives, though the rate and the tip still
    // change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.People);
        Nation n;
        n.N.PopulationTotal = c.People;
        n.N.StarvingPopulation = true;
        n.N.PopulationGrowth = 7;
        n.FirstTick();
        EXPECT_FLOAT_EQ(n.N.PopulationTotal, c.After);
        EXPECT_EQ(n.N.PopulationGrowth, c.Growth) << "at 501 or less the last growth stands";
        EXPECT_FLOAT_EQ(n.N.PopulationGrowthRate, -0.05f);
        EXPECT_EQ(HelpManager::Instance->PeopleStarvingTip, 1);
        Object& help = n.W.Find("HelpText");
        EXPECT_TRUE(help.ActiveSelf());
        EXPECT_EQ(help.GetComponent<Text>()->Value, "The people are starving!");
        // Blanked so that whatever stands here after the next tick was written by then, not left
        // over.
        help.GetComponent<Text>()->Value = "";
        // Read after the first tick, so the drop measured below is the second tick's alone.
        const float loyalty = n.N.NationalRegimeLoyalty;
        n.W.Seconds(10);
        EXPECT_EQ(HelpManager::Instance->PeopleStarvingTip, 1);
        // The timed tips share the line; the starving people's is not among them again.
        EXPECT_NE(help.GetComponent<Text>()->Value, "The people are starving!") << "once a game";
        // Less the housing's 0.005 for the room to spare.
        EXPECT_LT(n.N.NationalRegimeLoyalty, loyalty - 0.0149f);
    }
}

TEST(NationTick, SeventyFiveWaitingResidentsAreHousedAtATime) {
    // At 80 the whole 80 are passed on as planned while 75 leave the queue, 80 − 75 = 5; at 74,
    // one short, nothing moves.
    for (const auto& [waiting, planned, left] : {std::tuple{80, 80, 5}, std::tuple{74, 0, 74}}) {
        SCOPED_TRACE(waiting);
        Nation n;
        // With nobody there is no growth, so the tick adds no one to the planted queue.
        n.N.PopulationTotal = 0.f;
        n.N.ResidentsForNextHouse = waiting;
        n.FirstTick();
        EXPECT_EQ(BuildingManager::Instance->PopulationLeftToHouse, planned);
        EXPECT_EQ(n.N.ResidentsForNextHouse, left);
    }
}

TEST(NationTick, CrimeIsRebuiltFromNothingEveryTickAndHeldWithinZeroAndOneAfterEachStep) {
    struct Case {
        const char* Name;
        float People;
        int Soldiers;
        float Low, High;
    } const cases[] = {
        {"nobody and no crime left over", 0.f, 0, 0.f, 0.f},
        // The people's share alone is about 2: held at 1 before 2000 soldiers take 0.2 off.
        {"held after each step", 400000.f, 2000, 0.8f, 0.8f},
        // 20000 people give about 0.1 and a rate of 50 % about 0.5.
        {"people and the jobless", 20000.f, 0, 0.9f * 0.6f, 1.1f * 0.601f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Nation n;
        n.N.PopulationTotal = c.People;
        n.N.HousingCapacity = 1.0e7f;
        // A high level left from before; the row with nobody expects 0, so none of it may be
        // carried into the rebuilt figure.
        n.N.CrimeLevel = 0.9f;
        n.N.UnemploymentRate = 0.f;            // nobody keeps the rate standing
        RegimeStrategyManager::Instance->SoldiersDeployedTotal = c.Soldiers;
        n.FirstTick();
        // Without the hold between steps the second row would be 2 − 0.2 = 1.8 and end at 1, not
        // 0.8. The third allows about a tenth either side of 0.1 + 0.5 = 0.6. The 1e-5 is float
        // slack for rows whose bounds are equal.
        EXPECT_GE(n.N.CrimeLevel, c.Low - 1e-5f);
        EXPECT_LE(n.N.CrimeLevel, c.High + 1e-5f);
    }
}

TEST(NationTick, WithoutPeopleOrHousingTheLastRateAndSplitStand) {
    Nation n;
    n.N.PopulationTotal = 0.f;                 // as a game before 1969 sets it
    n.N.HousingCapacity = 0.f;
    n.N.UnemploymentRate = 7.f;
    n.N.HousingCapRegion = {0, 0, 0};
    // No split of zero people gives 1, 2, 3, so any recount would show.
    n.N.PopulationRegion = {1, 2, 3};
    // Three ticks and some thirty regional splits, each with 0 people over 0 places, a ratio that
    // in floats is NaN.
    n.W.Seconds(30);
    EXPECT_FLOAT_EQ(n.N.UnemploymentRate, 7.f);
    EXPECT_EQ(n.N.PopulationRegion, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(std::isfinite(n.N.NationalRegimeLoyalty));
    EXPECT_GE(n.N.CrimeLevel, 0.f);
    EXPECT_LE(n.N.CrimeLevel, 1.f);
}

TEST(NationTick, LoyaltyAndCrimeChangesStopAtTheirBounds) {
    Nation n;
    // Sums of 1.4 and −0.2 are held at 1 and 0. NaN fails every comparison, so it needs a case of
    // its own and must leave 0.4 alone. One world serves all rows because no time passes between
    // setting and checking.
    for (const auto& [from, by, to] : {std::tuple{0.9f, 0.5f, 1.f}, std::tuple{0.1f, -0.3f, 0.f}, std::tuple{0.4f, NAN, 0.4f}}) {
        n.N.NationalRegimeLoyalty = from;
        n.N.NationalRegimeLoyaltyChange(by);
        EXPECT_FLOAT_EQ(n.N.NationalRegimeLoyalty, to);
        n.N.CrimeLevel = from;
        n.N.CrimeLevelChange(by);
        EXPECT_FLOAT_EQ(n.N.CrimeLevel, to);
    }
}

TEST(NationTick, AHousingListOfTwoRegionsIsAnError) {
    TestWorld w = TestWorld::Load("tests/scenes/government/nation_two_regions.json");
    w.ExpectProgrammingError("HousingCapRegion must hold 3 entries (regions 0, 1, 2), got 2");
    // The short list is filled up with a 0, so code that indexes three regions still finds three.
    EXPECT_EQ(NationManager::Instance->HousingCapRegion, (std::vector<int>{100, 300, 0}));
}

} // namespace

// The desert before 1969 as the menu enters it, for a minute: nobody lives in the capital yet.
TEST(NationTick, AnEarlyStartKeepsEveryFigureFiniteAndLoyaltyAndCrimeWithinBounds) {
    TestWorld w = TestWorld::Load("GameMainEarlyStart");
    // Set before any time runs, so the start already sees the early year.
    GameManager::Instance->StartYear = 1966;   // as the menu's year buttons leave it
    w.Seconds(60);
    const NationManager& n = *NationManager::Instance;
    const NationalBankManager& bank = *NationalBankManager::Instance;
    EXPECT_FLOAT_EQ(bank.ForeignDebt, 500.f) << "the scene's money became the debt";
    // Not exactly zero, since a minute of income and costs has passed since the start.
    EXPECT_LT(bank.Dinars, 10.f) << "and the till started empty";
    for (float figure : {n.PopulationTotal, n.UnemploymentRate, n.HousingCapacity, n.PopulationGrowthRate,
                         n.NationalRegimeLoyalty, n.CrimeLevel, bank.Dinars, bank.MoneySupply, bank.CurrencyRate,
                         bank.FoodCost, bank.TaxIncome})
        EXPECT_TRUE(std::isfinite(figure));
    EXPECT_GE(n.NationalRegimeLoyalty, 0.f);
    EXPECT_LE(n.NationalRegimeLoyalty, 1.f);
    EXPECT_GE(n.CrimeLevel, 0.f);
    EXPECT_LE(n.CrimeLevel, 1.f);
}
