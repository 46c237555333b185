// A home infantry group as the player forms it in the nation layer: two men follow him, he sends
// them to a far map target and they move out as a group; while he is within 125 m of it the group
// stands where its first man does, beyond that it stays where it was; once neither man exists any
// more it ends and leaves the nation's list.
#include <gtest/gtest.h>

#include <vector>

#include "frame/GameManager.h"
#include "frame/map_order.h"
#include "frame/nation_layer.h"
#include "frame/walk_to.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "rivals/ArmyNaviInf.h"

namespace {

TEST(HomeInfantryGroup, FollowsItsFirstManWhileThePlayerIsNearAndEndsOnceItsMenAreGone) {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.UnionFaction = true; });
    w.Seconds(1);
    // The rebel sentry north of the start place would hold the men back with his fire.
    w.Find("RebelSentry").SetActive(false);
    const std::vector<Object*> men = TwoFollow(w, 4.f);
    SendToMap(w, -540.f);
    RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    ASSERT_EQ(regime.InfantryArmyGroups.size(), 1u);
    ArmyNaviInf& group = *regime.InfantryArmyGroups[0];
    const ObjectRef marker(&group.GetObject());
    ASSERT_EQ(group.SoldiersInArmyGroup.size(), 2u);
    const SoldierMotor& lead = *group.SoldiersInArmyGroup[0];

    w.Seconds(8.5);
    ASSERT_LT(walk_to::Level(walk_to::PlayerAt(), group.GetTransform().Position()), 125.f);
    EXPECT_LT(walk_to::Level(group.GetTransform().Position(), lead.GetTransform().Position()), 5.f) << "with its first man";
    EXPECT_GT(walk_to::Level(group.GetTransform().Position(), walk_to::PlayerAt()), 10.f) << "who has walked off";

    // East, north of the car parked by the hospital.
    const auto away = [&] { return walk_to::Level(walk_to::PlayerAt(), group.GetTransform().Position()) > 130.f; };
    for (const Vector3 leg : {Vector3(-135.f, 2.f, -22.f), Vector3(-20.f, 2.f, -22.f)}) {
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, leg, [&] { return away() || walk_to::Level(walk_to::PlayerAt(), leg) < 4.f; }));
    }
    ASSERT_TRUE(away());
    w.Seconds(1.5);
    const Vector3 left = group.GetTransform().Position();
    w.Seconds(5);
    EXPECT_EQ(group.GetTransform().Position(), left) << "beyond 125 m of him it keeps its place";

    for (Object* man : men) w.Kill(*man);
    w.Seconds(1.5);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(regime.InfantryArmyGroups.empty());
}

} // namespace
