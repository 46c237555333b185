// Home vehicles and aircraft count themselves into the regime's books by the region they start
// in; a rebel one does not; an aircraft placed by an air base takes the base as its start airfield.
#include <gtest/gtest.h>

#include <string>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Object.h"
#include "support/TestWorld.h"

namespace {

// Each row gives a template, a place and the counts expected per region, indexed 0 to 2. At z =
// -5100 a home vehicle falls in region 1, at x = 2100 an aircraft in region 2. The rocket launcher
// is booked as a tank; the pickup stands on the same spot and must add nothing.
TEST(ForcesCount, HomeVehiclesAndAircraftCountThemselvesInTheirRegionAndRebelOnesNot) {
    struct Case {
        const char* Template;
        Vector3 At;
        int Tanks[3], Aircraft[3];
    } const cases[] = {
        {"BM13RocketArtillery", {0.f, 0.f, -5100.f}, {0, 1, 0}, {0, 0, 0}},
        {"MIG23", {2100.f, 0.f, 0.f}, {0, 0, 0}, {0, 0, 1}},
        {"PickupZU23", {0.f, 0.f, -5100.f}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Template);
        // A fresh world per case, or the counts of the case before would add to this one.
        TestWorld w = TestWorld::Load("tests/scenes/government/forces.json");
        w.Frames(1);
        w.Spawn(c.Template, c.At);
        w.Frames(2);
        const RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
        // All three regions are read, so a vehicle booked in the wrong region, or in two, fails.
        // Light vehicles stay at 0 throughout, which also catches the rebel pickup being entered
        // there.
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(regime.TanksDeployedInRegions[r], c.Tanks[r]) << r;
            EXPECT_EQ(regime.AircraftsDeployedInRegions[r], c.Aircraft[r]) << r;
            EXPECT_EQ(regime.LightVehiclesDeployedInRegions[r], 0) << r;
        }
    }
}

TEST(ForcesCount, AnAircraftPlacedByAnAirBaseTakesItAsItsStartAirfield) {
    TestWorld w = TestWorld::Load("tests/scenes/government/bases.json");
    w.Frames(1);
    ArmyAirforceBarracksControl& base = *w.Find("HomeAirBase").GetComponent<ArmyAirforceBarracksControl>();
    base.SpawnOrderedAircraft();               // the MiG-23 order's operation
    w.Frames(2);
    ASSERT_FALSE(base.AircraftsStationed.empty());
    // Aircraft refers to the one just placed. Its pilot keeps the base's object as StartAirfield,
    // not the barracks component, hence the comparison with GetObject().
    const AirplaneAI* pilot = base.Aircraft->GetComponent<AirplaneAI>();
    ASSERT_NE(pilot, nullptr);
    EXPECT_EQ(pilot->StartAirfield.Get(), &base.GetObject());
}

TEST(ForcesCount, AnAirBaseOfAFactionWithoutAircraftSendsTheOneItHoldsAndWithNoneNothing) {
    TestWorld w = TestWorld::Load("tests/scenes/government/bases.json");
    w.Frames(1);
    ArmyAirforceBarracksControl& holding = *w.Find("NigerAirBase").GetComponent<ArmyAirforceBarracksControl>();
    ArmyAirforceBarracksControl& bare = *w.Find("NigerAirBaseBare").GetComponent<ArmyAirforceBarracksControl>();
    // Both names are summed, so a copy made from either would raise the total. The base that holds
    // ParkedMiG must station that very object and set itself as its AirBase; the bare one must
    // come through the order with an empty list.
    const int before = w.Count("MIG23") + w.Count("ParkedMiG");
    holding.SpawnOrderedAircraft();
    bare.SpawnOrderedAircraft();
    w.Frames(1);
    EXPECT_EQ(w.Count("MIG23") + w.Count("ParkedMiG"), before) << "no copy is made";
    ASSERT_EQ(holding.AircraftsStationed.size(), 1u);
    EXPECT_EQ(&holding.AircraftsStationed[0]->GetObject(), &w.Find("ParkedMiG"));
    EXPECT_EQ(holding.AircraftsStationed[0]->AirBase.Get(), &holding);
    EXPECT_TRUE(bare.AircraftsStationed.empty());
}

} // namespace
