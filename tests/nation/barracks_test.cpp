// Barracks (tests/scenes/nation/barracks.json): a neighbour's and a rebel barracks join their
// owners' lists at their start; a barracks brings its simulated soldiers to life through its
// capture point and places its simulated light vehicles round itself, taking each off its nation's
// counts. Nothing in play calls these two yet (the neighbours' and the rebels' own managers will,
// when the player comes near), so the test calls them as those managers will.
#include <gtest/gtest.h>

#include <cmath>

#include "front/StrongpointControl.h"
#include "government/ArmyBarracksControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"

namespace {

ArmyBarracksControl& Barracks(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<ArmyBarracksControl>(); }

} // namespace

TEST(Barracks, ANeighboursAndARebelBarracksJoinTheirOwnersListsAtTheirStart) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/barracks.json");
    w.Frames(1);
    ASSERT_EQ(TunisiaManager::Instance->ArmyBarracks.size(), 1u);
    EXPECT_EQ(TunisiaManager::Instance->ArmyBarracks[0].Get(), &Barracks(w, "TunBarracks"));
    ASSERT_EQ(RebelStrategyManager::Instance->RebelBarracks.size(), 1u);
    EXPECT_EQ(RebelStrategyManager::Instance->RebelBarracks[0].Get(), &Barracks(w, "RebelBarracks"));
}

TEST(Barracks, ItsSimulatedSoldiersComeToLifeAtItsPointAndItsVehiclesRoundItEachOffTheNationsCount) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/barracks.json");
    w.Frames(1);
    ArmyBarracksControl& barracks = Barracks(w, "TunBarracks");
    const TunisiaManager& tunisia = *TunisiaManager::Instance;

    barracks.SpawnSimulatedSoldiers();
    EXPECT_EQ(barracks.SoldiersSimulated, 0);
    EXPECT_EQ(tunisia.SoldiersSimulated, 5);
    EXPECT_EQ(w.Find("TunPoint").GetComponent<StrongpointControl>()->FactionNation, 3) << "the barracks' nation";
    ASSERT_EQ(barracks.SoldierStationed.size(), 5u);
    const Vector3 point = w.Find("TunPoint").GetTransform().Position();
    for (size_t nr = 0; nr < barracks.SoldierStationed.size(); ++nr) {
        ASSERT_TRUE(barracks.SoldierStationed[nr]);
        const Vector3 at = barracks.SoldierStationed[nr]->GetTransform().Position();
        EXPECT_NEAR(at.x, point.x + 2.f * static_cast<float>(nr), 0.01f) << nr << ": a foreign grid is twice as wide";
        EXPECT_NEAR(at.z, point.z, 0.01f);
    }

    barracks.SpawnSimulatedLightVehicles();
    EXPECT_EQ(barracks.LightVehiclesSimulated, 0);
    EXPECT_EQ(tunisia.LightVehiclesSimulated, 2);
    ASSERT_EQ(tunisia.LightVehiclesDeployed.size(), 2u);
    const Transform& home = barracks.GetTransform();
    for (const ObjectRef& pickup : tunisia.LightVehiclesDeployed) {
        ASSERT_TRUE(pickup);
        const Vector3 offset = pickup->GetTransform().Position() - home.Position();
        for (const float d : {offset.x, offset.z}) {
            EXPECT_GE(d, -8.f);
            EXPECT_LE(d, 7.f);
            EXPECT_FLOAT_EQ(d, std::round(d)) << "whole metres";
        }
        EXPECT_NEAR(std::abs(glm::dot(pickup->GetTransform().Rotation(), home.Rotation())), 1.f, 1e-4f) << "turned as the barracks";
    }
}
