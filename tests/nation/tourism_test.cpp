// The tourism ministry as time passes (tests/scenes/nation/tourism.json): the rating every 10 s,
// the spending a resumed game books again at its start, and the arrivals it books only from 1969
// and only while visas are issued.
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "government/MinistryOfTourismManager.h"
#include "government/NationalBankManager.h"
#include "nation/TouristManager.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Fixture = "tests/scenes/nation/tourism.json";

TouristManager& Tourism() { return *TouristManager::Instance; }
MinistryOfTourismManager& Ministry() { return *MinistryOfTourismManager::Instance; }

} // namespace

TEST(Tourism, EveryTenSecondsTheRatingFollowsVisitsDeathsGuardsGuidesAndLoyalty) {
    struct Case {
        const char* What;
        int Visited, Killed, Guards;
        bool Guides;
        float Rating;
    };
    for (const Case& c : {Case{"30 came, none died", 30, 0, 0, false, 9.5f}, Case{"31 came: capped", 31, 0, 0, false, 9.5f},
                          Case{"more died than came", 1, 5, 2, true, 1.3f}, Case{"never below 1", 0, 5, 0, true, 1.f},
                          Case{"never above 10", 300, 0, 3, false, 10.f}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = TestWorld::Load(Fixture);
        w.Frames(1);
        Ministry().TouristVisaDays = 0;        // no arrivals to move the totals
        Ministry().SecurityGuards = c.Guards;
        Ministry().TourGuidesNeeded = c.Guides;
        Tourism().TouristVisitedTotal = c.Visited;
        Tourism().TouristKilledTotal = c.Killed;
        w.Seconds(10.5);
        EXPECT_FLOAT_EQ(Tourism().TouristRating, c.Rating);
    }
}

TEST(Tourism, AResumedGameBooksEveryEarlierVisitorsSpendingAgainAtItsStart) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    // Each: 4 to 8 at the start's rating of 1, × 0.1, + 30 days ÷ 30 + 2 for hunting.
    EXPECT_GE(Tourism().TouristIncomeTotal, 30 * 3.4f - 0.01f);
    EXPECT_LE(Tourism().TouristIncomeTotal, 30 * 3.8f + 0.01f);
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, Tourism().TouristIncomeTotal);
}

TEST(Tourism, TouristsArriveByTheMinistryOnlyFrom1969AndOnlyWhileVisasAreIssued) {
    struct Case {
        const char* What;
        int Year, Visa;
        bool Arrive;
    };
    for (const Case& c : {Case{"1969 with visas", 1969, 30, true}, Case{"the 1966 start", 1966, 30, false},
                          Case{"no visas", 1969, 0, false}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = TestWorld::Load(Fixture);
        w.Frames(1);
        GameManager::Instance->StartYear = c.Year;
        Ministry().TouristVisaDays = c.Visa;
        const float income = Tourism().TouristIncomeTotal;
        w.Seconds(200);
        EXPECT_EQ(Tourism().TouristVisitedTotal > 30, c.Arrive);
        EXPECT_EQ(Tourism().TouristIncomeTotal > income, c.Arrive) << "each arrival spends";
    }
}
