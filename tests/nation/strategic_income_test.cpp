// The strategic sites' income as time passes: 5 s after each 120 s tribute the treasury takes what
// the held sites produce, into one statistic each (tests/scenes/nation/strategic_sites.json), and
// the sites the nation's soldiers take by walking into their points.
#include <gtest/gtest.h>

#include "front/StrongpointControl.h"
#include "government/NationalBankManager.h"
#include "government/RegimeStrategyManager.h"
#include "nation/StrategicResourceControl.h"
#include "platform/Object.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"

TEST(StrategicIncome, FiveSecondsAfterTheTributeTheHeldSitesPayIntoTheTreasuryEachIntoOneStatistic) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/strategic_sites.json");
    w.Frames(1);
    // The sites are taken here as their capture points' hand-over takes them (walked through in
    // tests/front/strategic_site_test.cpp), the mine twice.
    for (const char* site : {"IronMine", "IronMine", "Dam", "Canal", "ForeignRefinery", "GoldMineAndDam"})
        w.Find(site).GetComponent<StrategicResourceControl>()->ControlledByQuelmira();
    const RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    ASSERT_EQ(regime.StrategicResourcesControlled.size(), 5u) << "a site taken twice is listed once";
    float& dinars = NationalBankManager::Instance->Dinars;

    // The budget's debt service moves the money every 10 s too: each income is counted from the
    // money just before it, between two budgets.
    w.Seconds(120.5);
    const float afterTribute = dinars;
    w.Seconds(4);
    EXPECT_FLOAT_EQ(dinars, afterTribute) << "the income comes 5 s after the tribute";
    w.Seconds(1);
    EXPECT_FLOAT_EQ(dinars, afterTribute + 10.f) << "3 + 2 + 1 + 4; the foreign refinery pays nothing";
    EXPECT_FLOAT_EQ(regime.StrategicMiningIncome, 7.f) << "a mine that is also a dam counts as a mine";
    EXPECT_FLOAT_EQ(regime.StrategicDamIncome, 2.f);
    EXPECT_FLOAT_EQ(regime.StrategicSuazIncome, 1.f);

    w.Find("IronMine").GetComponent<StrategicResourceControl>()->ControlledByFactionStart();
    w.Find("IronMine").GetComponent<StrategicResourceControl>()->ControlledByFactionStart();
    EXPECT_EQ(regime.StrategicResourcesControlled.size(), 4u);
    w.Seconds(119);
    const float beforeIncome = dinars;
    w.Seconds(1);
    EXPECT_FLOAT_EQ(dinars, beforeIncome + 7.f) << "the lost mine pays no more";
}

// The sites' capture points taken as the nation's soldiers take them, by walking in: each site is
// listed once, however often its point is handed over, and at the income step each of the three
// pays into the treasury and one statistic, or nothing; retaken, a site goes back to the nation that
// held its point (tests/scenes/nation/sites_captured.json).
TEST(StrategicIncome, SitesWhosePointsTheNationsSoldiersTakePayFiveSecondsAfterTheTribute) {
    TestWorld w = EnterFixtureAfterBoot("tests/scenes/nation/sites_captured.json");
    const double start = w->Now();
    const RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    struct Case {
        const char *Site, *Point;
    };
    const Case cases[] = {{"SaltMine", "SaltMinePoint"}, {"ForeignRefinery", "ForeignRefineryPoint"},
                          {"IronMineAndDam", "IronMineAndDamPoint"}};
    for (const Case& c : cases) {
        w.Spawn("SoldierN", w.Find(c.Site).GetTransform().Position() + Vector3(0.f, 0.f, 3.f));
        w.Frames(3);
        SCOPED_TRACE(c.Site);
        EXPECT_EQ(w.Find(c.Point).GetComponent<StrongpointControl>()->Faction, 2);
        EXPECT_EQ(w.Find(c.Site).GetComponent<StrategicResourceControl>()->Faction, 2);
    }
    // A second soldier walks into the salt mine, and the point is handed over again as a restore does.
    w.Spawn("SoldierN", w.Find("SaltMine").GetTransform().Position() + Vector3(3.f, 0.f, 0.f));
    w.Frames(3);
    w.Find("SaltMinePoint").GetComponent<StrongpointControl>()->UnionControl();
    ASSERT_EQ(regime.StrategicResourcesControlled.size(), 3u) << "each site listed once";

    float& dinars = NationalBankManager::Instance->Dinars;
    w.Seconds(start + 120.5 - w->Now());
    const float afterTribute = dinars;
    w.Seconds(4);
    EXPECT_FLOAT_EQ(dinars, afterTribute);
    w.Seconds(1);
    EXPECT_FLOAT_EQ(dinars, afterTribute + 7.f) << "salt 3 and the mine that is a dam 4; the refinery nothing";
    EXPECT_FLOAT_EQ(regime.StrategicMiningIncome, 7.f);
    EXPECT_FLOAT_EQ(regime.StrategicDamIncome, 0.f);
    EXPECT_FLOAT_EQ(regime.StrategicSuazIncome, 0.f);

    // A side-1 soldier walks into the refinery's point: the refinery goes back to the neighbour
    // who held it, not to side 1, and leaves the list.
    w.Spawn("SoldierS", w.Find("ForeignRefinery").GetTransform().Position() + Vector3(-3.f, 0.f, 0.f));
    w.Frames(3);
    EXPECT_EQ(w.Find("ForeignRefineryPoint").GetComponent<StrongpointControl>()->Faction, 1);
    EXPECT_EQ(w.Find("ForeignRefinery").GetComponent<StrategicResourceControl>()->Faction, 3);
    EXPECT_EQ(regime.StrategicResourcesControlled.size(), 2u);
}
