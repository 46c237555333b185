// A person who leaves the game alive (a civilian turning rebel) leaves every roll he joined, as
// the dead do, but costs no loyalty, population or death; on the field of
// tests/scenes/infantry/citizen_field.json.
#include <gtest/gtest.h>

#include <algorithm>

#include "government/CivilianManager.h"
#include "government/NationManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "infantry/citizen_field.h"

namespace {

bool Listed(const std::vector<ObjectRef>& list, const SoldierMotor& person) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& o) { return o.Get() == &person.GetObject(); });
}

TEST(LeaveAllLists, OneWhoLeavesAliveLeavesEveryRollButCountsNoDeath) {
    TestWorld w = EnterCitizenField();
    SoldierMotor& soldier = PersonAt(w, "SoldierN", {0, 1, 40});
    SoldierMotor& civilian = PersonAt(w, "Civilian", {5, 1, 40});
    RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    CivilianManager& civilians = *CivilianManager::Instance;
    NationManager& nation = *NationManager::Instance;
    ASSERT_EQ(regime.SoldiersDeployedTotal, 1);
    ASSERT_TRUE(Listed(regime.SoldiersDeployedReg0, soldier));
    ASSERT_EQ(civilians.CiviliansDeployed, 1);
    SoldierManager& squad = *SoldierManager::Instance;
    squad.SoldiersNear = {&soldier.GetObject(), &civilian.GetObject()};   // as the player's sensor lists them
    const float loyalty = nation.NationalRegimeLoyalty, population = nation.PopulationTotal;
    const int deaths = nation.SoldierDeathsTotal + nation.CivilianDeathsTotal;

    for (int time = 0; time < 2; ++time) {     // the second time changes nothing
        soldier.LeaveAllLists();
        civilian.LeaveAllLists();
        EXPECT_EQ(regime.SoldiersDeployedTotal, 0);
        EXPECT_FALSE(Listed(regime.SoldiersDeployedReg0, soldier));
        EXPECT_EQ(civilians.CiviliansDeployed, 0);
        EXPECT_TRUE(squad.SoldiersNear.empty());
        EXPECT_FLOAT_EQ(nation.NationalRegimeLoyalty, loyalty);
        EXPECT_FLOAT_EQ(nation.PopulationTotal, population);
        EXPECT_EQ(nation.SoldierDeathsTotal + nation.CivilianDeathsTotal, deaths);
    }
    EXPECT_FALSE(soldier.Dead);
}

} // namespace
