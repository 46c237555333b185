// The map target as the player gives it in the nation layer: men walk up and follow him, he opens
// the map and taps a point; sent far, they move out as a new infantry army group of the nation,
// while a group near him keeps a second far target from forming another; sent near, they advance
// and go on following him.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/nation_layer.h"
#include "frame/map_order.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNaviInf.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"

namespace {

TestWorld NationLayer() {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.UnionFaction = true; });
    w.Seconds(1);
    return w;
}

std::string ColourLine(TestWorld& w) {
    return w.Find("QuickTextColorDisplayUI").ActiveSelf() ? w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value : "";
}

int Following() { return static_cast<int>(SoldierManager::Instance->SoldiersFollowing.size()); }

TEST(ArmyGroup, AFarMapTargetSendsTheFollowersOutAsAGroupUnlessOneIsNearHim) {
    TestWorld w = NationLayer();
    // The rebel sentry 65 m north of the start place is out of this walk: a man who sees him on
    // his way out fires on him and is held back.
    w.Find("RebelSentry").SetActive(false);
    RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    ASSERT_TRUE(regime.InfantryArmyGroups.empty());
    const std::vector<Object*> first = TwoFollow(w, 4.f);
    ASSERT_EQ(Following(), 2);

    // 540 px west at 800 m to the view's half height: about 1,200 m off.
    const Vector3 far = SendToMap(w, -540.f);
    ASSERT_GT(glm::distance(far, first[0]->GetTransform().Position()), 800.f);
    EXPECT_EQ(ColourLine(w), "Army group moving out.");
    EXPECT_EQ(Following(), 0);
    ASSERT_EQ(regime.InfantryArmyGroups.size(), 1u);
    ArmyNaviInf& group = *regime.InfantryArmyGroups[0];
    EXPECT_TRUE(group.PlayerArmyGroupTargetSet);
    EXPECT_EQ(group.PlayerSetArmyGroupTarget, far);
    ASSERT_EQ(group.SoldiersInArmyGroup.size(), 2u);
    EXPECT_EQ(group.SoldiersInArmyGroup[0].Get(), first[1]->GetComponent<SoldierMotor>()) << "the last follower leads";
    EXPECT_EQ(group.SoldiersInArmyGroupSpawned.size(), 2u);
    for (Object* man : first) {
        EXPECT_EQ(man->GetComponent<SoldierMotor>()->Opmode, 3);
        EXPECT_EQ(man->GetComponent<SoldierAI>()->Waypoint, far);
    }

    // Once the group's men have walked out of his command sensor, still well within 250 m of him,
    // two more men sent far stay with him.
    const auto nearHim = [&](Object* man) {
        const auto& near = SoldierManager::Instance->SoldiersNear;
        return std::find(near.begin(), near.end(), man) != near.end();
    };
    for (int s = 0; s < 30 && (nearHim(first[0]) || nearHim(first[1])); ++s) w.Seconds(1);
    ASSERT_FALSE(nearHim(first[0]) || nearHim(first[1]));
    w.Seconds(4);
    ASSERT_LT(glm::distance(group.GetTransform().Position(), PlayerMotor::Player->GetTransform().Position()), 250.f);
    ASSERT_EQ(ColourLine(w), "") << "the message has gone";
    const std::vector<Object*> second = TwoFollow(w, -4.f);
    ASSERT_EQ(Following(), 2);
    SendToMap(w, -540.f);
    EXPECT_EQ(ColourLine(w), "");
    EXPECT_EQ(Following(), 2);
    EXPECT_EQ(regime.InfantryArmyGroups.size(), 1u);
    for (Object* man : second) EXPECT_EQ(man->GetComponent<SoldierMotor>()->Opmode, 1);

    // A point near the first follower: they advance on it and still follow him.
    const Vector3 near = SendToMap(w, 90.f);
    ASSERT_LT(glm::distance(near, second[0]->GetTransform().Position()), 800.f);
    EXPECT_EQ(Following(), 2);
    EXPECT_EQ(regime.InfantryArmyGroups.size(), 1u);
    for (Object* man : second) {
        EXPECT_EQ(man->GetComponent<SoldierMotor>()->Opmode, 3);
        EXPECT_EQ(man->GetComponent<SoldierAI>()->Waypoint, near);
    }
    EXPECT_EQ(ColourLine(w), "");
}

} // namespace
