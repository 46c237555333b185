// Garrison barracks as the player comes and goes (tests/scenes/government/barracks.json): within
// 800 m their simulated soldiers come to life through their strongholds, into an army group from
// four up at a home barracks and off a neighbour's count; outside, their soldiers are switched off
// and the vanished ones leave the list. Their registers by region, a rebel barracks' one army, the
// rebel terrain fix's failure, and the books' region lists checked at load.
#include <gtest/gtest.h>

#include <string>

#include "government/ArmyBarracksControl.h"
#include "government/RegimeStrategyManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Scene = "tests/scenes/government/barracks.json";

ArmyBarracksControl& Barracks(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<ArmyBarracksControl>(); }

void StandAt(const Vector3& at) { PlayerMotor::Instance->PlayerRigidbody->Teleport(at, Quaternion(1.f, 0.f, 0.f, 0.f)); }

int Living(const std::vector<ObjectRef>& soldiers) {
    int n = 0;
    for (const ObjectRef& s : soldiers) n += s && s->ActiveSelf() ? 1 : 0;
    return n;
}

TEST(BarracksNear, WithinTheRadiusItsSimulatedSoldiersComeToLifeAHomeFourAsAGroup) {
    TestWorld w = TestWorld::Load(Scene);
    w.Seconds(0.9);
    EXPECT_EQ(Barracks(w, "HomeBarracks3").SoldiersSimulated, 3) << "the first check comes after 1 s";
    w.Seconds(0.2);
    struct Case {
        const char* Name;
        int Stationed;
        bool Group;
    } const cases[] = {{"HomeBarracks3", 3, false}, {"HomeBarracks4", 4, true}, {"NigerBarracks", 3, false}, {"RebelBarracks", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ArmyBarracksControl& b = Barracks(w, c.Name);
        EXPECT_EQ(b.SoldiersSimulated, 0);
        EXPECT_EQ(b.SoldierStationed.size(), static_cast<std::size_t>(c.Stationed));
        EXPECT_EQ(b.infantrygroup.Get() != nullptr, c.Group);
        if (c.Group) {
            ASSERT_EQ(b.InfantryArmies.size(), 1u);
            EXPECT_EQ(b.infantrygroup->SoldiersInArmyGroup.size(), 4u) << "all four in it";
        }
    }
    EXPECT_EQ(NigerManager::Instance->SoldiersSimulated, 10 - 3) << "the neighbour's count pays for its three";
    EXPECT_EQ(RegimeStrategyManager::Instance->InfantryArmyGroups.size(), 1u);

    // Without a stronghold there is nowhere to place them: they stay numbers, and no group forms.
    ArmyBarracksControl& lost = Barracks(w, "HomeBarracksNoFort");
    EXPECT_EQ(lost.SoldiersSimulated, 5);
    EXPECT_TRUE(lost.InfantryArmies.empty());

    // A neighbour's pickup template past the end of the list is none: nothing placed, count cleared.
    EXPECT_EQ(Barracks(w, "NigerBarracks").LightVehiclesSimulated, 0);
    EXPECT_FALSE(Barracks(w, "NigerBarracks").LightVehicle);
}

TEST(BarracksNear, AtExactly800MHeIsOutsideTheSoldiersGoOffAndThoseGoneLeaveTheList) {
    TestWorld w = TestWorld::Load(Scene);
    w.Seconds(1.1);
    ArmyBarracksControl& b = Barracks(w, "HomeBarracks3");
    ASSERT_EQ(Living(b.SoldierStationed), 3);
    const Vector3 base = b.GetTransform().Position();

    StandAt(base - Vector3(800.f, 0.f, 0.f));
    w.Seconds(1);
    EXPECT_FALSE(b.playerInArea) << "800 m is outside";
    EXPECT_EQ(Living(b.SoldierStationed), 0) << "switched off";
    ASSERT_EQ(b.SoldierStationed.size(), 3u);
    w.Kill(*b.SoldierStationed[1]);
    w.Seconds(1);
    EXPECT_EQ(b.SoldierStationed.size(), 2u) << "the vanished one left at the next check";

    StandAt(base - Vector3(799.f, 0.f, 0.f));
    w.Seconds(1);
    EXPECT_TRUE(b.playerInArea);
    EXPECT_EQ(Living(b.SoldierStationed), 2) << "back on";
}

TEST(BarracksNear, HomeBarracksJoinTheirRegionStrictlyPastTheBorders) {
    TestWorld w = TestWorld::Load(Scene);
    w.Frames(1);
    struct Case {
        const char* Name;
        int Region;
    } const cases[] = {{"BorderSouth", 0}, {"PastBorderSouth", 1}, {"BorderEast", 0}, {"PastBorderEast", 2}, {"HomeBarracks3", 0}};
    const RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    const std::vector<Ref<ArmyBarracksControl>>* lists[] = {&regime.ArmyBarracksRegion0, &regime.ArmyBarracksRegion1,
                                                            &regime.ArmyBarracksRegion2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ArmyBarracksControl& b = Barracks(w, c.Name);
        EXPECT_EQ(b.Region, c.Region);
        int listed = 0;
        for (const Ref<ArmyBarracksControl>& entry : *lists[c.Region]) listed += entry.Get() == &b ? 1 : 0;
        EXPECT_EQ(listed, 1);
    }
    // Each adds its room to its region: 32 by default for the four near him and the one without a fort.
    EXPECT_EQ(regime.SoldiersMaxRegions[0], 1 + 100 + 3 * 32);
    EXPECT_EQ(regime.SoldiersMaxRegions[1], 10);
    EXPECT_EQ(regime.SoldiersMaxRegions[2], 1000);
    EXPECT_EQ(regime.ArmyBarracks.size(), 7u);
}

TEST(BarracksNear, ARebelBarracksRaisesOneArmyInItsLifeEvenWhenItDies) {
    TestWorld w = TestWorld::Load(Scene);
    // No garrison comes to life here: the long wait is the barracks' alone.
    for (const char* name : {"HomeBarracks3", "HomeBarracks4", "NigerBarracks", "RebelBarracks"}) Barracks(w, name).SoldiersSimulated = 0;
    ArmyBarracksControl& rebel = Barracks(w, "RebelBarracks");
    for (int s = 0; s < 900 && rebel.InfantryArmies.empty(); s += 10) w.Seconds(10);
    ASSERT_EQ(rebel.InfantryArmies.size(), 1u) << "a chance of 0.01 a second";
    // A group with no soldiers ends by itself; one that lingers is destroyed.
    if (Object* group = rebel.InfantryArmy.Get()) w.Kill(*group);
    w.Seconds(200);
    EXPECT_EQ(rebel.InfantryArmies.size(), 1u) << "the dead group still counts";
}

TEST(BarracksNear, ARebelBaseWithNoTerrainWithin20MIsSwitchedOffAndLogsIt) {
    TestWorld w = TestWorld::Load(Scene);
    w.Seconds(1.1);
    Object& camp = w.Find("RebelCampInTheAir");
    EXPECT_FALSE(camp.ActiveSelf());
    EXPECT_TRUE(camp.GetComponent<ArmyBarracksControl>()->YposSetToTerrainHeight);
    EXPECT_TRUE(w.Logged("REBEL BASE FAILED RAYCAST!!!RebelCampInTheAir"));
}

TEST(BarracksNear, ARegionListOfTwoFailsTheLoadNamingTheList) {
    TestWorld w = TestWorld::Empty();
    std::string message;
    try {
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/government/regions_short.json"));
    } catch (const DataError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("TanksMaxRegions"), std::string::npos) << message;
    EXPECT_NE(message.find("3 regions"), std::string::npos) << message;
}

} // namespace
