// The neighbours and the USA reached from the first scene: in a new game the player declares war
// on the foreign-affairs page and, as time passes, the enemy comes to where he stands.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../frame/front_road.h"
#include "../frame/rebel_sentry.h"
#include "government/ArmyBarracksControl.h"
#include "government/IntelManager.h"
#include "government/RegimeManager.h"
#include "infantry/SoldierAI.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/BlueEmpireManager.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/NeighbourManagers.h"
#include "support/TestWorld.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

namespace {

// From the start place, the foreign-affairs page opened from the ministry menu, a declaration of
// war by its button, and the page closed.
bool DeclareWarOnThePage(TestWorld& w, const char* button) {
    using front_road::Tap;
    if (!Tap(w, "ForeignAffairsMinistryButton")) return false;
    w.Frames(2);
    if (!Tap(w, button)) return false;
    w.Frames(2);
    return Tap(w, "ForeignAffairsBackButton");
}

} // namespace

TEST(NeighboursRoad, WarDeclaredOnTheNorthWestNeighbourBringsItsColumnsOutAndItsFightersAtThePlayer) {
    TestWorld::Options run;
    run.Seed = 132;
    TestWorld w = TestWorld::Empty(run);
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));
    ASSERT_TRUE(DeclareWarOnThePage(w, "DeclareWarButtonNW"));
    ASSERT_TRUE(MinistryOfForeignAffairsManager::Instance->NW_NationWar);

    TunisiaManager& tun = *TunisiaManager::Instance;
    // The first pass at war: columns form at its barracks beyond the border.
    for (int f = 0; f < 11 * 60 && tun.TankArmyConvoys.empty(); ++f) w.Frames(1);
    ASSERT_EQ(tun.TankArmyConvoys.size(), 1u) << "a tank column forms beyond the border within 10 s";
    EXPECT_FALSE(tun.LightVehicleArmyConvoys.empty()) << "and a column of pickups";

    // One pass in fifty on average; the run's seed brings it at its second pass at war.
    for (int pass = 0; pass < 300 && !tun.FlyoverAirstrikeCoolingDown; ++pass) w.Seconds(10);
    ASSERT_TRUE(tun.FlyoverAirstrikeCoolingDown) << "a strike is announced";
    const std::vector<std::string>& intel = IntelManager::Instance->IntelTexts;
    ASSERT_FALSE(intel.empty());
    EXPECT_TRUE(intel.back() == "Enemy MIGs incoming!" || intel.back() == "Low flying MIGs spotted! Take cover!" ||
                intel.back() == "Radar detected enemy aircrafts heading towards your position from the West!");
    for (int i = 0; i < 31 * 60 && tun.AircraftsDeployed.empty(); ++i) w.Frames(1);
    ASSERT_EQ(tun.AircraftsDeployed.size(), 2u) << "5 to 30 s after the warning";
    const Vector3 toPlayer = PlayerMotor::PlayerPos - tun.Aircraft1->GetTransform().Position();
    EXPECT_LT(glm::length(toPlayer), 420.f) << "within sight of him";
    EXPECT_GT(glm::dot(glm::normalize(Vector3(toPlayer.x, 0.f, toPlayer.z)), tun.Aircraft1->GetTransform().Forward()), 0.9f)
        << "flying at him";
}

TEST(NeighboursRoad, WarDeclaredOnTheUsaLandsItsTanksOnTheCoastNearTheStartPlace) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));
    ASSERT_TRUE(DeclareWarOnThePage(w, "DeclareWarButtonBlueEmpire"));
    BlueEmpireManager& usa = *BlueEmpireManager::Instance;
    EXPECT_TRUE(usa.ArmyBarracksTargets.empty()) << "the player's declaration brings no strike";
    w.Seconds(62);
    ASSERT_EQ(usa.M60A1TankConvoys.size(), 1u) << "the next minute's pass lands a column";
    bool tanksOut = false;
    for (int s = 0; s < 30 && !tanksOut; ++s) {
        w.Seconds(1);
        tanksOut = w.Count("T34") > 0;
    }
    EXPECT_TRUE(tanksOut) << "within 400 m of the player the column puts its tanks on the road";
}

// Each neighbour's pickup, as its column puts it on the road in the desert east of the start
// place, is of its own side and crewed by its own soldiers: with a home soldier beside it, it holds
// its fire while the two nations are at peace; once the player declares war on the north-west
// neighbour, that neighbour's pickup takes the soldier on and the others still hold theirs.
TEST(NeighboursRoad, EachNeighboursPickupIsItsOwnSidesAndFightsTheNationOnlyAtWar) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));
    struct Side {
        int Faction;
        const char* Soldier;
        TankAI* Pickup = nullptr;
        ObjectRef Foe;
    } sides[] = {{3, "SoldierTUN"}, {4, "SoldierALG"}, {5, "SoldierNIR"}, {6, "SoldierCHA"}, {7, "SoldierSUD"}, {8, "SoldierEGY"}};
    const std::vector<TemplateRef>& pickups = RegimeManager::Instance->RegimeSumoSamuraiPickups;
    ASSERT_EQ(pickups.size(), 9u);
    float x = 80.f;
    for (Side& s : sides) {
        SCOPED_TRACE(s.Faction);
        Object* pickup = Instantiate(pickups[static_cast<std::size_t>(s.Faction)], {x, 2.3f, -100.f}, Quaternion(1.f, 0.f, 0.f, 0.f));
        ASSERT_NE(pickup, nullptr);
        s.Pickup = pickup->GetComponent<TankAI>();
        ASSERT_NE(s.Pickup, nullptr);
        s.Foe = ObjectRef(&w.Spawn("SoldierN", {x, 2.f, -125.f}));
        x += 24.f;
    }
    w.Seconds(3);
    for (const Side& s : sides) {
        SCOPED_TRACE(s.Faction);
        EXPECT_EQ(s.Pickup->Faction, s.Faction);
        const TankControl& pickup = *s.Pickup->RefTankControl;
        ASSERT_EQ(pickup.Soldiers.size(), 2u) << "two gunners at the cannon";
        for (const ObjectRef& gunner : pickup.Soldiers) {
            ASSERT_TRUE(gunner);
            EXPECT_EQ(gunner->Name, s.Soldier);
            EXPECT_EQ(gunner->GetComponent<SoldierAI>()->Faction, s.Faction);
        }
        EXPECT_TRUE(s.Pickup->Targets.empty()) << "at peace";
    }
    ASSERT_TRUE(DeclareWarOnThePage(w, "DeclareWarButtonNW"));
    w.Seconds(3);
    for (const Side& s : sides) {
        SCOPED_TRACE(s.Faction);
        ASSERT_TRUE(s.Foe);
        const bool taken = std::find(s.Pickup->Targets.begin(), s.Pickup->Targets.end(), s.Foe) != s.Pickup->Targets.end();
        if (s.Faction == 3) EXPECT_TRUE(taken && s.Pickup->TargetMain) << "at war";
        else EXPECT_TRUE(s.Pickup->Targets.empty()) << "still at peace";
    }
}

// The neighbours' barracks stand beyond the border, off the field; at war, the pickups a barracks
// places come onto the field's ground at its nearest corner, each clear of the one before, and
// drive from there at the nation's men. A barracks places them as the player comes within 800 m of
// it, which he can do only in the air, or as its nation hands one out at once: the test asks the
// barracks for three, as its nation does.
TEST(NeighboursRoad, AtWarTheNorthWestBarracksPickupsComeOntoTheGroundAndDrive) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));
    ASSERT_TRUE(DeclareWarOnThePage(w, "DeclareWarButtonNW"));
    TunisiaManager& tun = *TunisiaManager::Instance;
    ASSERT_FALSE(tun.ArmyBarracks.empty());
    ArmyBarracksControl& barracks = *tun.ArmyBarracks.front();
    ASSERT_GT(glm::length(barracks.GetTransform().Position()), 1000.f) << "beyond the border";

    const std::size_t placedBefore = tun.LightVehiclesDeployed.size();
    for (int i = 0; i < 3; ++i) barracks.SpawnOrderedLightVehicle();
    std::vector<TankControl*> pickups;
    for (std::size_t i = placedBefore; i < tun.LightVehiclesDeployed.size(); ++i)
        if (Object* p = tun.LightVehiclesDeployed[i].Get())
            if (TankControl* control = p->GetComponent<TankControl>()) pickups.push_back(control);
    ASSERT_EQ(pickups.size(), 3u);
    w.Seconds(3);
    for (std::size_t i = 0; i < pickups.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 at = pickups[i]->GetTransform().Position();
        EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 236.f) << "inside the field's rim walls";
        EXPECT_LT(at.x, 0.f) << "on the north-west side";
        EXPECT_GT(at.z, 0.f) << "on the north-west side";
        EXPECT_NEAR(at.y, 2.f, 1.f) << "standing on the ground";
        for (std::size_t j = 0; j < i; ++j) {
            const Vector3 other = pickups[j]->GetTransform().Position();
            EXPECT_GT(glm::length(Vector3(at.x - other.x, 0.f, at.z - other.z)), 3.f) << "clear of the one before";
        }
    }

    // A home soldier in sight of the first: it drives at him.
    TankControl& first = *pickups.front();
    const Vector3 from = first.GetTransform().Position();
    const Vector3 toMiddle = glm::normalize(Vector3(-from.x, 0.f, -from.z));
    w.Spawn("SoldierN", from + toMiddle * 70.f);
    w.Seconds(15);
    ASSERT_FALSE(first.Destroyed);
    const Vector3 now = first.GetTransform().Position();
    EXPECT_GT(glm::length(Vector3(now.x - from.x, 0.f, now.z - from.z)), 5.f) << "it drives";
    EXPECT_NEAR(now.y, 2.f, 1.f) << "still on the ground";
}
