// The rebels' bases join the rebels' register as they start, and the rebels top up the simulated
// soldiers of their barracks and the simulated tanks of their workshops that are not yet full.
#include <gtest/gtest.h>

#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "platform/Object.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"

TEST(RebelBases, RebelBasesJoinTheRegisterAndOnlyThoseNotFullAreToppedUp) {
    TestWorld w = TestWorld::Load("tests/scenes/rivals/rebel_bases.json");
    w.Frames(1);
    RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    EXPECT_EQ(rebels.RebelBarracks.size(), 3u) << "the home barracks is not theirs";
    EXPECT_EQ(rebels.RebelWorkshops.size(), 3u);
    EXPECT_EQ(rebels.RebelArtilleryBases.size(), 1u);
    EXPECT_EQ(rebels.RebelAirForceBases.size(), 1u);

    rebels.AddSimulatedRebelsToBarracks();
    rebels.AddSimulatedTanksToWorkshops();
    struct Case {
        const char* Name;
        int Simulated;
    } const barracks[] = {{"Barracks6", 8}, {"Barracks7", 7}, {"BarracksFull", 6}, {"HomeBarracks", 0}},
            workshops[] = {{"Workshop1", 2}, {"Workshop2", 2}, {"WorkshopFull", 0}};
    for (const Case& c : barracks)
        EXPECT_EQ(w.Find(c.Name).GetComponent<ArmyBarracksControl>()->SoldiersSimulated, c.Simulated) << c.Name;
    for (const Case& c : workshops)
        EXPECT_EQ(w.Find(c.Name).GetComponent<ArmyTankBarracksControl>()->TanksSimulated, c.Simulated) << c.Name;
}
