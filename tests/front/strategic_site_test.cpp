// The iron mine of the nation layer changes hands with its capture point: the player walks in and
// the mine joins the nation's paying sites; he walks off and a rebel walks in, and the mine is the
// rebels' again and off the list (the list's income: tests/nation/strategic_income_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/GameManager.h"
#include "frame/nation_layer.h"
#include "front/StrongpointControl.h"
#include "government/RegimeStrategyManager.h"
#include "nation/StrategicResourceControl.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

TestWorld NationLayer() {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.UnionFaction = true; });
    w.Seconds(1);
    return w;
}

bool Listed(const StrategicResourceControl& site) {
    const auto& held = RegimeStrategyManager::Instance->StrategicResourcesControlled;
    return std::any_of(held.begin(), held.end(), [&](const auto& s) { return s.Get() == &site; });
}

void Walk(TestWorld& w, const char* key, double seconds) {
    w.PressKey(key);
    w.Seconds(seconds);
    w.ReleaseKey(key);
    w.Frames(2);
}

TEST(StrategicSite, TheMineIsTheNationsWhileItHoldsThePointUntilTheRebelsRetakeIt) {
    TestWorld w = NationLayer();
    StrongpointControl& point = *w.Find("IronMineStronghold").GetComponent<StrongpointControl>();
    StrategicResourceControl& mine = *w.Find("IronMine").GetComponent<StrategicResourceControl>();
    ASSERT_EQ(point.Faction, 1);
    EXPECT_FALSE(Listed(mine));

    // 22 m south of the point's sensor, facing north, he walks in.
    const Vector3 at = w.Find("IronMine").GetTransform().Position();
    PlayerMotor::Player->GetComponent<Rigidbody>()->Teleport(at + Vector3(0.f, 0.1f, -37.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(2);
    ASSERT_FALSE(point.PlayerNear);
    for (int step = 0; step < 20 && !point.PlayerNear; ++step) Walk(w, "w", 0.5);
    ASSERT_TRUE(point.PlayerNear);
    EXPECT_EQ(point.Faction, 2);
    EXPECT_EQ(mine.Faction, 2);
    EXPECT_TRUE(Listed(mine));
    EXPECT_TRUE(w.Find("IronMineNationFlag").ActiveSelf());

    for (int step = 0; step < 20 && point.PlayerNear; ++step) Walk(w, "s", 0.5);
    ASSERT_FALSE(point.PlayerNear);
    EXPECT_EQ(point.Faction, 2) << "an empty point keeps its owner";
    w.Spawn("RebelT1", at + Vector3(3.f, 0.f, 0.f));
    w.Frames(3);
    EXPECT_EQ(point.Faction, 1);
    EXPECT_EQ(mine.Faction, 1) << "back to the rebels, who garrisoned it";
    EXPECT_FALSE(Listed(mine));
}

} // namespace
