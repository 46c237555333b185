// The oil ministry (tests/scenes/nation/oil_ministry.json): hiring oil workers from the jobless
// beyond 5 % of the people, letting them go, and the sale of the oil store every 360 s.
#include <gtest/gtest.h>

#include "government/MinistryOfOilManager.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "nation/OilManager.h"
#include "platform/Text.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Fixture = "tests/scenes/nation/oil_ministry.json";

} // namespace

TEST(OilMinistry, WorkersAreHiredWhileTheJoblessBeyondOneInTwentyCoverThemElseTenGo) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    NationManager::Instance->Unemployed = 100;   // the start counted the jobs; the fixture's jobless
    MinistryOfOilManager& oil = *MinistryOfOilManager::Instance;
    struct Step {
        const char* What;
        bool Hire;
        int Workers, HiredAfter;
    };
    // 100 unemployed less 5 % of 1000 people leave 50 to hire from.
    for (const Step& s : {Step{"a rig's 12", true, 12, 12}, Step{"50 are covered", true, 50, 62},
                          Step{"51 are not: ten go", true, 51, 52}, Step{"firing more than are hired", false, 53, 52},
                          Step{"firing 52", false, 52, 0}, Step{"not covered and fewer than ten hired", true, 60, 0}}) {
        SCOPED_TRACE(s.What);
        if (s.Hire) oil.HireOilWorkers(s.Workers);
        else oil.FireOilWorkers(s.Workers);
        EXPECT_EQ(oil.OilWorkersHired, s.HiredAfter);
    }
}

TEST(OilMinistry, Every360SecondsAStoreAbove100IsSoldWholeAtTheWorldPriceAndTheCurrencyRate) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    float& store = OilManager::Instance->OilStoredTotal;
    float& dinars = NationalBankManager::Instance->Dinars;
    store = 100.f;
    w.Seconds(361);
    EXPECT_FLOAT_EQ(store, 100.f) << "100 is not enough to sell";
    EXPECT_FLOAT_EQ(dinars, 0.f);
    store = 250.4f;
    w.Seconds(358);
    EXPECT_FLOAT_EQ(store, 250.4f) << "the next sale comes 720 s in";
    w.Seconds(2);
    EXPECT_FLOAT_EQ(store, 0.f);
    EXPECT_FLOAT_EQ(dinars, 250.f * 3.5f / 2.f * 0.01f) << "250 barrels at 3.5 and a currency at 2";
    EXPECT_EQ(w.Find("QuickTextDisplay").GetComponent<Text>()->Value, "Ð +4 M");
}
