// The rebel infantry group on the march north-east of the capital, met from a new game of the
// nation layer: its rebels stand round it, within 50 m along both axes, from the first second (the
// player starts within 400 m of it); he takes a few steps towards them and they are there; he walks
// off south-west, and once he is 400 m from the group it and its rebels are gone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/GameManager.h"
#include "frame/nation_layer.h"
#include "frame/walk_to.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/RebelStrategyManager.h"

namespace {

TEST(InfantryGroupRoad, ThePlayerMeetsTheRebelGroupNorthEastOfTheCapitalAndLeavesItBehind) {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.UnionFaction = true; });
    ArmyNaviInf& group = *w.Find("RebelGroupNorthEast").GetComponent<ArmyNaviInf>();
    const ObjectRef marker(&group.GetObject());
    w.Frames(1);
    ASSERT_EQ(RebelStrategyManager::Instance->RebelInfantryArmies.size(), 1u);
    EXPECT_TRUE(group.SoldiersSpawned.empty());
    w.Seconds(1.1);
    ASSERT_TRUE(group.ForcesSpawned);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, group.GetTransform().Position(), [&] {
        return walk_to::Level(walk_to::PlayerAt(), group.GetTransform().Position()) < 300.f;
    }));
    ASSERT_GE(group.SoldiersSpawned.size(), 4u);
    ASSERT_LE(group.SoldiersSpawned.size(), 8u);
    std::vector<ObjectRef> rebels;
    for (const Ref<SoldierMotor>& rebel : group.SoldiersSpawned) {
        ASSERT_TRUE(rebel);
        const Vector3 d = rebel->GetTransform().Position() - group.GetTransform().Position();
        EXPECT_LE(std::max(std::abs(d.x), std::abs(d.z)), 50.5f);
        rebels.emplace_back(&rebel->GetObject());
    }
    // South-west past the officers' quarter, then west towards the fort by the wall.
    for (const Vector3 leg : {Vector3(-160.f, 2.f, -55.f), Vector3(-195.f, 2.f, -75.f)})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, leg, [&] { return walk_to::Level(walk_to::PlayerAt(), leg) < 5.f; }));
    EXPECT_TRUE(marker) << "not yet 400 m off";
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, {-228.f, 2.f, -95.f}, [&] { return !marker; }));
    for (const ObjectRef& rebel : rebels) EXPECT_FALSE(rebel);
    EXPECT_TRUE(RebelStrategyManager::Instance->RebelInfantryArmies.empty());
}

} // namespace
