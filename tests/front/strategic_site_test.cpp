// The iron mine of the nation layer changes hands with its capture point: the player walks in and
// the mine joins the nation's paying sites; he walks off and a rebel walks in, and the mine is the
// rebels' again and off the list (the list's income: tests/nation/strategic_income_test.cpp). From
// the first scene he walks north into the salt mine's point and the mine is the nation's.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/GameManager.h"
#include "frame/front_road.h"
#include "frame/nation_layer.h"
#include "frame/rebel_sentry.h"
#include "frame/walk_to.h"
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

TEST(StrategicSiteRoad, FromTheFirstSceneHeWalksNorthIntoTheSaltMineAndItJoinsTheNationsPayingSites) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    const StrongpointControl& point = *w.Find("SaltMineStronghold").GetComponent<StrongpointControl>();
    const StrategicResourceControl& mine = *w.Find("SaltMine").GetComponent<StrategicResourceControl>();
    ASSERT_EQ(point.Faction, 1);
    EXPECT_TRUE(w.Find("SaltMineRebelFlag").ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));

    // North, west of the missile launcher by the hospital, then north-east past the fallen sentry
    // into the point.
    for (const Vector3 leg : {Vector3(-156.f, 2.f, -5.f), Vector3(-130.f, 2.f, 30.f)})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, leg, [&] { return walk_to::Level(walk_to::PlayerAt(), leg) < 4.f; }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, w.Find("SaltMine").GetTransform().Position(), [&] { return point.PlayerNear; }));
    w.Frames(2);
    EXPECT_EQ(point.Faction, 2);
    EXPECT_EQ(mine.Faction, 2);
    EXPECT_TRUE(Listed(mine));
    EXPECT_TRUE(w.Find("SaltMineNationFlag").ActiveSelf());
    EXPECT_FALSE(w.Find("SaltMineRebelFlag").ActiveSelf());
}
