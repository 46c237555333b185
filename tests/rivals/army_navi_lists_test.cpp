// The lists that hold convoys and groups: a nation's are found by its faction code, and the
// scene can fill them. On tests/scenes/armies/convoy_lists.json.
#include <gtest/gtest.h>

#include "nation/AirportManager.h"
#include "nation/TouristManager.h"
#include "platform/Object.h"
#include "rivals/ArmyNavi.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RoyalistManager.h"
#include "support/TestWorld.h"

namespace {

// Loads a scene in which one convoy sits in several managers' lists, then checks that
// NeighbourTallyOf hands back pointers to those very lists for codes 3 to 8 and null pointers for
// the other codes tried. It ends by reading the royalist, tourist and airport managers directly.
TEST(ArmyLists, ANeighboursConvoyAndGroupListsAreFoundByItsFactionCode) {
    TestWorld w = TestWorld::Load("tests/scenes/armies/convoy_lists.json");
    w.Frames(1);
    const ArmyNavi* convoy = w.Find("Convoy").GetComponent<ArmyNavi>();
    // Built only after the scene is loaded, since taking each list's address goes through its
    // manager's Instance.
    const struct {
        int faction;
        std::vector<Ref<ArmyNavi>>* tanks;
    } cases[] = {
        {3, &TunisiaManager::Instance->TankArmyConvoys}, {4, &AlgeriaManager::Instance->TankArmyConvoys},
        {5, &NigerManager::Instance->TankArmyConvoys},   {6, &ChadManager::Instance->TankArmyConvoys},
        {7, &SudanManager::Instance->TankArmyConvoys},   {8, &EgyptManager::Instance->TankArmyConvoys},
    };
    for (const auto& c : cases) {
        const NeighbourTally t = NeighbourTallyOf(c.faction);
        // Compares addresses, so a copy with equal contents would fail.
        EXPECT_EQ(t.TankArmyConvoys, c.tanks) << c.faction;
        // Stops the test on a null list, because the next line dereferences both.
        ASSERT_TRUE(t.LightVehicleArmyConvoys && t.InfantryArmies) << c.faction;
        EXPECT_TRUE(t.LightVehicleArmyConvoys->empty() && t.InfantryArmies->empty()) << c.faction;
        ASSERT_EQ(t.TankArmyConvoys->size(), 1u) << c.faction;
        EXPECT_EQ((*t.TankArmyConvoys)[0].Get(), convoy) << c.faction;
    }
    // 2 and 9 sit just outside the range 3 to 8.
    for (int other : {0, 1, 2, 9, 10, 13}) {
        const NeighbourTally t = NeighbourTallyOf(other);
        EXPECT_FALSE(t.LightVehicleArmyConvoys || t.TankArmyConvoys || t.InfantryArmies) << other;
    }
    // On an empty list at(0) throws, which fails the test, where [0] would be undefined.
    EXPECT_EQ(RoyalistManager::Instance->LightVehicleArmyConvoys.at(0).Get(), convoy);
    EXPECT_EQ(TouristManager::Instance->TouristConvoysSpawned.at(0).Get(), convoy);
    EXPECT_EQ(TouristManager::Instance->TouristConvoysReturnedTotal, 0);
    EXPECT_EQ(AirportManager::Instance->QuelmiraCityInternationalAirport.Get(), &w.Find("CapitalAirport"));
}

} // namespace
