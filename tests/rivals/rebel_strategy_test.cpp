// The rebels' strategy as time passes: a pass every 60, 30, 25 or 20 s by the difficulty, four times
// as long before 1969, when the passes begin only after the recruiting report at 600 s; the
// manpower drawn from the nation's people at the start and recruited at every pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/GameManager.h"
#include "government/IntelManager.h"
#include "government/NationManager.h"
#include "nation/CityControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Fixture = "tests/scenes/rivals/rebel_strategy.json";

TestWorld EnterRebels(int mode, int startYear) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->Mode = mode;
        GameManager::Instance->StartYear = startYear;
        w->LoadSceneNow(TestWorld::SourcePath(Fixture));
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering the rebels' fixture failed: " << e.what();
    }
    w.Frames(1);
    return w;
}

int Passes(const TestWorld& w) {
    const auto& lines = w.LogLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const std::string& l) { return l.starts_with("Rebel Manpower: "); }));
}

const std::string Recruiting =
    "The Regime forces and their foreign masters are recruiting Rebel Mercenaries to try to stop our Revolution.";

TEST(RebelStrategy, PassesComeByTheDifficultyAndBefore1969FourTimesAsSlowlyAfterTheRecruitingReport) {
    struct Case {
        int Mode, StartYear;
        double FirstPass, Period;
    } const cases[] = {
        {0, 1969, 60, 60}, {1, 1969, 30, 30}, {2, 1969, 25, 25}, {3, 1969, 20, 20},
        {1, 1966, 600 + 120, 120}, {3, 1968, 600 + 80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.Mode) + ", start " + std::to_string(c.StartYear));
        TestWorld w = EnterRebels(c.Mode, c.StartYear);
        const double start = w->Now();
        EXPECT_FLOAT_EQ(RebelStrategyManager::Instance->MainTimerSecs, static_cast<float>(c.Period));
        const IntelManager& intel = *IntelManager::Instance;
        if (c.StartYear < 1969) {
            w.Seconds(start + 599.9 - w->Now());
            // The inbox's own welcome comes 5 s in; the rebels' report is all that is counted.
            EXPECT_EQ(std::count(intel.IntelTexts.begin(), intel.IntelTexts.end(), Recruiting), 0) << "nothing before 600 s";
            w.Seconds(0.2);
            EXPECT_EQ(std::count(intel.IntelTexts.begin(), intel.IntelTexts.end(), Recruiting), 1);
            EXPECT_EQ(intel.IntelTexts.back(), Recruiting);
        }
        w.Seconds(start + c.FirstPass - 0.1 - w->Now());
        EXPECT_EQ(Passes(w), 0) << "no pass before a full period";
        w.Seconds(0.2);
        EXPECT_EQ(Passes(w), 1);
        w.Seconds(c.Period - 0.2);
        EXPECT_EQ(Passes(w), 1);
        w.Seconds(0.2);
        EXPECT_EQ(Passes(w), 2);
        EXPECT_FLOAT_EQ(RebelStrategyManager::Instance->MassiveVehicleInvasionCooldownTime, 60.f);
        if (c.StartYear > 1968) {
            EXPECT_EQ(std::count(intel.IntelTexts.begin(), intel.IntelTexts.end(), Recruiting), 0) << "the report is the early start's";
        }
    }
}

TEST(RebelStrategy, TheManpowerStartsAtATwentiethOfTheNationGiveOrTakeFivePercentUnlessTheSceneSetsIt) {
    {
        TestWorld w = EnterRebels(1, 1969);
        const int manpower = RebelStrategyManager::Instance->RebelManpower;
        EXPECT_GE(manpower, 4750);
        EXPECT_LE(manpower, 5250);
    }
    TestWorld w = TestWorld::Load("tests/scenes/infantry/body_field.json");
    w.Frames(1);
    EXPECT_EQ(RebelStrategyManager::Instance->RebelManpower, 50) << "as the scene sets it";
}

// Each pass the nation gives up a thousandth of its people over (loyalty + 1), and each rebel town
// a tenth of its own over the same, each rounded half to even.
TEST(RebelStrategy, RecruitsComeFromTheNationAndTheRebelTownsTheMoreTheLessLoyalTheNationIs) {
    struct Case {
        float Loyalty, People;
        int Town;
        int FromNation, FromTown;
    } const cases[] = {
        {1.f, 100000.f, 2000, 50, 100},
        {0.f, 100000.f, 2000, 100, 200},
        {0.5f, 100000.f, 2000, 67, 133},     // 66.67 and 133.33
        {1.f, 5000.f, 5, 2, 0},              // 2.5 and 0.25: halves go to the even side
        {1.f, 7000.f, 30, 4, 2},             // 3.5 and 1.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loyalty " + std::to_string(c.Loyalty) + ", " + std::to_string(c.People) + " people");
        TestWorld w = EnterRebels(1, 1969);
        NationManager& nation = *NationManager::Instance;
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        CityControl& ghat = *w.Find("Ghat").GetComponent<CityControl>();
        nation.NationalRegimeLoyalty = c.Loyalty;
        nation.PopulationTotal = c.People;
        ghat.Population = c.Town;
        rebels.RebelManpower = 1000;

        rebels.RebelManpowerUpdate();
        EXPECT_EQ(rebels.RebelManpower, 1000 + c.FromNation + c.FromTown);
        EXPECT_FLOAT_EQ(nation.PopulationTotal, c.People - static_cast<float>(c.FromNation));
        EXPECT_EQ(ghat.Population, c.Town - c.FromTown);
        EXPECT_EQ(rebels.PopulationCount(), c.Town - c.FromTown);
        EXPECT_EQ(rebels.Population, c.Town - c.FromTown);
    }
}

} // namespace
