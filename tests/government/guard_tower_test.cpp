// The regime's guard towers: a manned tower puts its machine gunner on its platform, facing its way,
// fixed in place and counted among the soldiers of his region; an unmanned one stays empty; and the
// capital's tower in the nation layer is manned when a game comes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/nation_layer.h"
#include "government/RegimeGuardTowerControl.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

const RegimeGuardTowerControl& Tower(TestWorld& w, const char* name) {
    return *w.Find(name).GetComponent<RegimeGuardTowerControl>();
}

// The tower turned to face east has its forward on +x and its left on +z.
TEST(GuardTower, ItsGunnerStandsOnThePlatformFacingItsWayAndCannotMove) {
    TestWorld w = TestWorld::Load("tests/scenes/government/tower_posts.json");
    w.Frames(2);
    const RegimeGuardTowerControl& tower = Tower(w, "TowerEast");
    ASSERT_TRUE(tower.Soldier);
    const Object& gunner = *tower.Soldier;
    const Vector3 at = gunner.GetTransform().Position();
    EXPECT_NEAR(at.x, 10.5f, 1e-3f);
    EXPECT_NEAR(at.y, 3.6f, 1e-3f);
    EXPECT_NEAR(at.z, 5.3f, 1e-3f);
    EXPECT_NEAR(gunner.GetTransform().EulerAngles().y, 90.f, 0.05f);
    const Rigidbody& body = *gunner.GetComponent<Rigidbody>();
    EXPECT_TRUE(body.IsKinematic);
    EXPECT_EQ(body.Constraints, Freeze::All);
    const SoldierMotor& soldier = *gunner.GetComponent<SoldierMotor>();
    EXPECT_TRUE(soldier.OnTruck);
    EXPECT_EQ(soldier.Sector, 7);
    EXPECT_EQ(soldier.SpeedMultiplier, 0.f);
    EXPECT_EQ(soldier.RotationSpeedFactor, 0.f);

    w.Seconds(10);                                      // he sees his ground about him, and stays put
    EXPECT_LT(glm::distance(gunner.GetTransform().Position(), at), 1e-3f);
    EXPECT_NEAR(gunner.GetTransform().EulerAngles().y, 90.f, 0.05f);

    EXPECT_FALSE(Tower(w, "TowerEmpty").Soldier) << "a tower not manned from the start stays empty";
}

TEST(GuardTower, ItsGunnerCountsAmongTheSoldiersOfHisRegion) {
    TestWorld w = TestWorld::Load("tests/scenes/government/tower_posts.json");
    w.Frames(2);
    const RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    struct Case {
        const char* tower;
        int region;
        const std::vector<ObjectRef> RegimeStrategyManager::*list;
    };
    for (const Case& c : {Case{"TowerEast", 0, &RegimeStrategyManager::SoldiersDeployedReg0},
                          Case{"TowerRegion1", 1, &RegimeStrategyManager::SoldiersDeployedReg1},
                          Case{"TowerRegion2", 2, &RegimeStrategyManager::SoldiersDeployedReg2}}) {
        SCOPED_TRACE(c.tower);
        const ObjectRef gunner = Tower(w, c.tower).Soldier;
        ASSERT_TRUE(gunner);
        EXPECT_EQ(gunner->GetComponent<SoldierMotor>()->Region, c.region);
        const std::vector<ObjectRef>& list = regime.*c.list;
        EXPECT_EQ(std::count(list.begin(), list.end(), gunner), 1);
        EXPECT_EQ(regime.SoldiersDeployedInRegions[c.region], 1);
    }
    EXPECT_EQ(regime.SoldiersDeployedTotal, 3);
}

TEST(GuardTower, TheCapitalsTowerIsMannedWhenAGameComesUp) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    const Object& tower = w.Find("GuardTowerCapitalSouth");
    const ObjectRef gunner = tower.GetComponent<RegimeGuardTowerControl>()->Soldier;
    ASSERT_TRUE(gunner);
    EXPECT_NEAR(gunner->GetTransform().Position().y - tower.GetTransform().Position().y, 3.6f, 1e-3f);
}

} // namespace
