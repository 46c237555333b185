// Strategic convoys on the road graph: far from the player a convoy hops from node to node on its
// schedule and turns back at a dead end; within 400 m it puts its vehicles on the road and stops;
// a rebel convoy's vehicles and the convoy itself are gone a minute later, out of the rebels' list,
// while its men stay. On tests/scenes/rivals/convoys.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "rivals/ArmyNavi.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"
#include "vehicles/TankControl.h"

namespace {

TestWorld Roads(uint32_t seed = 1) { return TestWorld::Load("tests/scenes/rivals/convoys.json", {.Seed = seed}); }

// A convoy made as its creators make it: an object with the convoy at a road node, in their list.
ArmyNavi& MakeConvoy(TestWorld& w, const char* name, Vector3 at, int faction) {
    Object& o = w->CreateObject(name);
    o.GetTransform().SetPosition(at);
    ArmyNavi& convoy = *o.AddComponent<ArmyNavi>();
    convoy.faction = faction;
    convoy.SpeedkmH = 20.f;
    if (faction == 1) RebelStrategyManager::Instance->RebelArmies.emplace_back(&convoy);
    if (faction == 2) RegimeStrategyManager::Instance->LightVehicleArmyConvoys.emplace_back(&convoy);
    return convoy;
}

float Z(const ArmyNavi& c) { return c.GetTransform().Position().z; }

TEST(Convoys, FarFromThePlayerItHopsOnItsScheduleAndTurnsBackAtADeadEnd) {
    TestWorld w = Roads();
    ArmyNavi& convoy = MakeConvoy(w, "HomeConvoy", {10.f, 0.f, 1005.f}, 2);
    w.Frames(1);
    ASSERT_TRUE(convoy.StartRoadWaypointFound) << "a node within 80 m";
    w.Seconds(4.9);
    EXPECT_FLOAT_EQ(Z(convoy), 1005.f);
    w.Seconds(0.2);                                    // the first hop, 5 s on: onto its start node
    EXPECT_FLOAT_EQ(Z(convoy), 1000.f);
    // 400 m at 20 km/h: max(400 x 0.277778 / 20, 4) + 1 = 6.56 s to the bend.
    w.Seconds(6.4);
    EXPECT_FLOAT_EQ(Z(convoy), 1000.f);
    w.Seconds(0.3);
    EXPECT_FLOAT_EQ(Z(convoy), 1400.f);
    bool reachedTheEnd = false, backAtTheBend = false;
    for (int i = 0; i < 120 && !backAtTheBend; ++i) {
        w.Seconds(1);
        reachedTheEnd = reachedTheEnd || Z(convoy) == 1800.f;
        backAtTheBend = reachedTheEnd && Z(convoy) == 1400.f;
    }
    EXPECT_TRUE(backAtTheBend) << "on to the end of the road and back";
    EXPECT_FALSE(convoy.ForcesSpawned);
}

TEST(Convoys, WithinFourHundredMetresAHomeConvoyPutsItsPickupsOnTheRoadAndStops) {
    TestWorld w = Roads();
    ArmyNavi& convoy = MakeConvoy(w, "HomeConvoy", {300.f, 0.f, 5.f}, 2);
    w.Seconds(1.5);
    ASSERT_TRUE(convoy.ForcesSpawned);
    EXPECT_GE(convoy.LightVehiclesSpawned.size(), 4u);
    EXPECT_LE(convoy.LightVehiclesSpawned.size(), 5u);
    for (const Ref<TankControl>& v : convoy.LightVehiclesSpawned) {
        ASSERT_TRUE(v);
        const Vector3 d = v->GetTransform().Position() - Vector3(300.f, 0.f, 0.f);
        EXPECT_LE(std::max(std::abs(d.x), std::abs(d.z)), 12.f) << "round the nearest node";
    }
    const Vector3 stood = convoy.GetTransform().Position();
    w.Seconds(20);
    EXPECT_EQ(convoy.GetTransform().Position(), stood) << "no hops while its forces are out";
    EXPECT_EQ(RegimeStrategyManager::Instance->LightVehicleArmyConvoys.size(), 1u);
}

TEST(Convoys, ARebelConvoysVehiclesAndTheConvoyAreGoneAMinuteAfterTheySpawned) {
    TestWorld w = Roads();
    ArmyNavi& convoy = MakeConvoy(w, "RebelConvoy", {300.f, 0.f, 5.f}, 1);
    w.Seconds(1.5);
    ASSERT_TRUE(convoy.ForcesSpawned);
    const std::vector<Ref<TankControl>> vehicles = convoy.LightVehiclesSpawned;
    EXPECT_GE(vehicles.size(), 1u);
    const std::vector<Ref<SoldierMotor>> men = convoy.SoldiersSpawned;
    w.Seconds(59);
    ASSERT_NE(w.TryFind("RebelConvoy"), nullptr) << "a minute has not passed";
    w.Seconds(1.5);
    EXPECT_EQ(w.TryFind("RebelConvoy"), nullptr);
    for (const Ref<TankControl>& v : vehicles) EXPECT_FALSE(v) << "its vehicles go with it";
    EXPECT_TRUE(RebelStrategyManager::Instance->RebelArmies.empty());
    for (const Ref<SoldierMotor>& man : men) EXPECT_TRUE(man) << "its men stay";
}

// Ended from outside (a missile strike, a lost battle), a convoy takes its vehicles with it and
// leaves its own side's list.
TEST(Convoys, SelfDestructEndsTheConvoyWithItsVehiclesAndTakesItOffItsSidesList) {
    for (int faction : {1, 2}) {
        SCOPED_TRACE(faction);
        TestWorld w = Roads();
        ArmyNavi& convoy = MakeConvoy(w, "Convoy", {300.f, 0.f, 5.f}, faction);
        w.Seconds(1.5);
        ASSERT_FALSE(convoy.LightVehiclesSpawned.empty());
        const std::vector<Ref<TankControl>> vehicles = convoy.LightVehiclesSpawned;
        convoy.SelfDestruct();
        w.Frames(1);
        EXPECT_EQ(w.TryFind("Convoy"), nullptr);
        for (const Ref<TankControl>& v : vehicles) EXPECT_FALSE(v);
        EXPECT_TRUE(RebelStrategyManager::Instance->RebelArmies.empty());
        EXPECT_TRUE(RegimeStrategyManager::Instance->LightVehicleArmyConvoys.empty());
    }
}

} // namespace
