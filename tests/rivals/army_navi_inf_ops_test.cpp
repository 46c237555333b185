// What an infantry group can do that no rule of the game calls: a home group's battles against a
// rebel group and a rebel convoy, hiding its men and marching them to the player's map target, the
// seizure of oil wells, a rebel base built near it, and the battle for a road post. The tests call
// each by name. On tests/scenes/armies/groups_ops.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "front/StrongpointControl.h"
#include "government/IntelManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/OilWell.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "support/TestWorld.h"

namespace {

TestWorld Ops(uint32_t seed = 1) { return TestWorld::Load("tests/scenes/armies/groups_ops.json", {.Seed = seed}); }

ArmyNaviInf& Group(TestWorld& w, const char* templateName, Vector3 at, int faction) {
    ArmyNaviInf& group = *w.Spawn(templateName, at).GetComponent<ArmyNaviInf>();
    group.faction = faction;
    group.AttackRange = 50.f;
    return group;
}

// A home group keeps existing while it has a man.
ArmyNaviInf& HomeGroupWithMen(TestWorld& w, Vector3 at, std::vector<SoldierMotor*>& men) {
    ArmyNaviInf& group = Group(w, "InfantryArmyGroup", at, 2);
    for (float side : {-3.f, 3.f}) {
        SoldierMotor* man = w.Spawn("SoldierN", at + Vector3(side, 0.f, 0.f)).GetComponent<SoldierMotor>();
        group.SoldiersInArmyGroup.emplace_back(man);
        group.SoldiersInArmyGroupSpawned.emplace_back(man);
        men.push_back(man);
    }
    return group;
}

std::string ColourLine(TestWorld& w) { return w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value; }

bool Reported(const std::string& text) {
    const auto& texts = IntelManager::Instance->IntelTexts;
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Won, the enemy ends with its notice; lost, the home group ends with the army's.
TEST(InfantryGroupOps, AHomeGroupsBattleEndsTheRebelsOrItself) {
    for (const bool convoy : {false, true}) {
        bool won = false, lost = false;
        for (uint32_t seed = 1; seed <= 30 && !(won && lost); ++seed) {
            SCOPED_TRACE(std::string(convoy ? "a convoy" : "a group") + ", seed " + std::to_string(seed));
            TestWorld w = Ops(seed);
            std::vector<SoldierMotor*> men;
            ArmyNaviInf& home = HomeGroupWithMen(w, {600.f, 0.f, -600.f}, men);
            const ObjectRef homeMarker(&home.GetObject());
            ObjectRef enemy;
            if (convoy) {
                Object& o = w->CreateObject("RebelConvoy");
                o.GetTransform().SetPosition({620.f, 0.f, -600.f});
                ArmyNavi& c = *o.AddComponent<ArmyNavi>();
                RebelStrategyManager::Instance->RebelArmies.emplace_back(&c);
                home.TargetVehicleArmy = &c;
                enemy = ObjectRef(&o);
            } else {
                ArmyNaviInf& g = Group(w, "RebelInfantryArmy", {620.f, 0.f, -600.f}, 1);
                home.TargetInfantryArmy = &g;
                enemy = ObjectRef(&g.GetObject());
            }
            w.Frames(1);
            if (convoy) home.DecideInfantryVsVehiclesBattle();
            else home.DecideInfantryVsInfantryBattle();
            w.Frames(1);
            if (!enemy) {
                won = true;
                EXPECT_TRUE(homeMarker);
                EXPECT_EQ(ColourLine(w), convoy ? "Rebel Convoy Destroyed" : "Rebel Unit Destroyed");
                EXPECT_TRUE(RebelStrategyManager::Instance->RebelArmies.empty());
                EXPECT_TRUE(RebelStrategyManager::Instance->RebelInfantryArmies.empty());
            } else {
                lost = true;
                EXPECT_FALSE(homeMarker);
                EXPECT_EQ(ColourLine(w), "Army Convoy Lost");
                EXPECT_TRUE(RegimeStrategyManager::Instance->InfantryArmyGroups.empty());
                for (SoldierMotor* man : men) EXPECT_TRUE(Ref<SoldierMotor>(man)) << "its real men are left alone";
            }
        }
        EXPECT_TRUE(won);
        EXPECT_TRUE(lost);
    }
}

// Hidden, its men go with the group a step at a time towards the map target; shown again, they
// stand where it stands.
TEST(InfantryGroupOps, AHomeGroupsHiddenMenMarchWithItTowardsTheMapTarget) {
    TestWorld w = Ops();
    std::vector<SoldierMotor*> men;
    ArmyNaviInf& group = HomeGroupWithMen(w, {600.f, 0.f, -600.f}, men);
    group.PlayerArmyGroupTargetSet = true;
    group.PlayerSetArmyGroupTarget = {600.f, 0.f, -900.f};
    w.Frames(1);
    group.DisableQuelmiranArmyGroupSoldiers();
    EXPECT_FALSE(group.ForcesSpawned);
    EXPECT_TRUE(group.SoldiersInArmyGroupSpawned.empty());
    ASSERT_EQ(group.SoldiersInArmyGroupDisabled.size(), 2u);
    for (SoldierMotor* man : men) EXPECT_FALSE(man->GetObject().ActiveSelf());
    group.MoveQuelmiranDisabledSoldiersToPosition();
    const Vector3 at = group.GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 600.f);
    EXPECT_LE(at.z, -625.f);
    EXPECT_GE(at.z, -650.f);
    for (SoldierMotor* man : men) EXPECT_EQ(man->GetTransform().Position(), at);
    group.EnableQuelmiranArmyGroupSoldiers();
    EXPECT_TRUE(group.ForcesSpawned);
    EXPECT_EQ(group.SoldiersInArmyGroupSpawned.size(), 2u);
    for (SoldierMotor* man : men) EXPECT_TRUE(man->GetObject().ActiveSelf());
}

// Every connected well within range not yet the rebels' becomes theirs, and the group stands
// beside the last of them.
TEST(InfantryGroupOps, ARebelGroupSeizesEveryConnectedWellWithinRangeAndStandsBesideTheLast) {
    TestWorld w = Ops();
    ArmyNaviInf& group = Group(w, "RebelInfantryArmy", {1015.f, 0.f, 1010.f}, 1);
    w.Frames(1);
    OilWell& west = *w.Find("WellWest").GetComponent<OilWell>();
    OilWell& east = *w.Find("WellEast").GetComponent<OilWell>();
    OilWell& far = *w.Find("WellFar").GetComponent<OilWell>();
    west.ConnectedToNetwork = east.ConnectedToNetwork = far.ConnectedToNetwork = true;
    group.CheckOilInfrastructureNear();
    EXPECT_TRUE(west.RebelControl);
    EXPECT_TRUE(east.RebelControl);
    EXPECT_FALSE(far.RebelControl) << "60 m off";
    EXPECT_EQ(RebelStrategyManager::Instance->OilWellsControlled.size(), 2u);
    EXPECT_TRUE(Reported("An Oil Well has been seized by the Rebels."));
    const Vector3 d = group.GetTransform().Position() - east.GetTransform().Position();
    EXPECT_LE(std::max(std::abs(d.x), std::abs(d.z)), 16.f);
}

// With two rebel barracks and no workshop the base is a workshop, 75 to 150 m south-west of the
// group, which halts 45 to 74 s.
TEST(InfantryGroupOps, WithTwoRebelBarracksAndNoWorkshopARebelGroupBuildsAWorkshopAndHalts) {
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestWorld w = Ops(seed);
        ArmyNaviInf& group = Group(w, "RebelInfantryArmy", {1500.f, 0.f, -800.f}, 1);
        w.Frames(1);
        ASSERT_EQ(RebelStrategyManager::Instance->RebelBarracks.size(), 2u);
        const Vector3 at = group.GetTransform().Position();
        group.BuildRandomBaseNearRoad();
        ASSERT_TRUE(group.Base);
        EXPECT_EQ(group.Base->Name, "StrongholdBasicFlagRebel");
        const Vector3 d = group.BasePos - at;
        EXPECT_GE(d.x, -150.f);
        EXPECT_LE(d.x, -75.f);
        EXPECT_GE(d.z, -150.f);
        EXPECT_LE(d.z, -75.f);
        EXPECT_TRUE(Reported("Rebels have constructed a Workshop"));
        EXPECT_TRUE(group.StoppedToAttack);
        w.Seconds(44.9);
        EXPECT_TRUE(group.StoppedToAttack);
        w.Seconds(30);
        EXPECT_FALSE(group.StoppedToAttack);
    }
}

// The road post's battle: the post falls to the rebels, or the group is beaten.
TEST(InfantryGroupOps, ARoadPostBattleTakesThePostOrEndsTheGroup) {
    bool taken = false, beaten = false;
    for (uint32_t seed = 1; seed <= 20 && !(taken && beaten); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestWorld w = Ops(seed);
        ArmyNaviInf& group = Group(w, "RebelInfantryArmy", {800.f, 0.f, 1150.f}, 1);
        group.RoadWaypoint = w.Find("PostNode").GetComponent<RoadControl>();
        const ObjectRef marker(&group.GetObject());
        w.Frames(1);
        group.DecideCheckpointBattle();
        w.Frames(1);
        const StrongpointControl& post = *w.Find("HomeCheckpointStronghold").GetComponent<StrongpointControl>();
        if (marker) {
            taken = true;
            EXPECT_TRUE(Reported("Our forces defending a Checkpoint were defeated."));
            EXPECT_EQ(post.Faction, 1);
        } else {
            beaten = true;
            EXPECT_EQ(post.Faction, 2);
        }
    }
    EXPECT_TRUE(taken);
    EXPECT_TRUE(beaten);
}

} // namespace
