// Air and fire bases as the player comes and goes (tests/scenes/government/bases.json): a home air
// base places one aircraft at each of his entries, switching parked ones off as he leaves and
// those with their engines running not; a neighbour's at a relation of exactly 0.4 keeps its reserve; a fire base
// receives its howitzers once; a rebel workshop builds two convoys in its life.
#include <gtest/gtest.h>

#include "air/AirplaneControl.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/ArmyNavi.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Scene = "tests/scenes/government/bases.json";

// Puts the player at a point and lets an air base check pass, so PlayerInArea and the aircraft
// lists are up to date when it returns. Tests that read them straight after a move depend on this
// wait.
void StandAt(TestWorld& w, const Vector3& at) {
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at + Vector3(0.f, 0.05f, 0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Seconds(8.1);                            // one air base check
}

TEST(Bases, AHomeAirBaseEnteredThreeTimesPlacesThreeMiGsAndOnlyParkedOnesGoOffAsHeLeaves) {
    TestWorld w = TestWorld::Load("tests/scenes/government/bases.json");
    w.Frames(1);
    ArmyAirforceBarracksControl& base = *w.Find("HomeAirBase").GetComponent<ArmyAirforceBarracksControl>();
    EXPECT_FALSE(base.PlayerInArea) << "450 m off: outside 400 m";
    // Kept before the first entry, as each entry draws on it; the sum after the loop is measured
    // from here.
    const int reserve = base.AircraftsSimulated;
    EXPECT_EQ(reserve, 2) << "a base he is far from at the start keeps one more in reserve";
    // Each round is one entry and one departure. The list grows by one per entry and loses none on
    // leaving, so after entry 2 it holds two aircraft, the first of them switched on again.
    for (int entry = 1; entry <= 3; ++entry) {
        SCOPED_TRACE(entry);
        StandAt(w, {0.f, 0.f, 400.f});
        ASSERT_TRUE(base.PlayerInArea);
        EXPECT_EQ(base.AircraftsStationed.size(), static_cast<std::size_t>(entry));
        for (const Ref<AirplaneControl>& plane : base.AircraftsStationed) {
            ASSERT_TRUE(plane);
            EXPECT_TRUE(plane->GetObject().ActiveSelf()) << "switched on as he came";
            EXPECT_EQ(plane->AirBase.Get(), &base) << "its start airfield";
        }
        StandAt(w, {0.f, 0.f, 0.f});
        ASSERT_FALSE(base.PlayerInArea);
        // Their pilots start the engines at once: in flight, they stay on.
        for (const Ref<AirplaneControl>& plane : base.AircraftsStationed) EXPECT_EQ(plane->GetObject().ActiveSelf(), plane->EngineOn);
    }
    // Each entry takes one from the reserve, the third too, so a start of 2 ends at -1: the count
    // does not stop at zero.
    EXPECT_EQ(base.AircraftsSimulated, reserve - 3);

    // One shut down on the apron goes off as he leaves; one flying stays on.
    StandAt(w, {0.f, 0.f, 400.f});
    // Both come from the earlier entries. Engines are running by now, so the parked one has its
    // engine switched off by hand; the pair then differ in EngineOn alone as he leaves.
    AirplaneControl& parked = *base.AircraftsStationed.front();
    AirplaneControl& flying = *base.AircraftsStationed[1];
    parked.EngineOn = false;
    ASSERT_TRUE(flying.EngineOn);
    StandAt(w, {0.f, 0.f, 0.f});
    EXPECT_FALSE(parked.GetObject().ActiveSelf());
    EXPECT_TRUE(flying.GetObject().ActiveSelf());
}

TEST(Bases, ANeighboursAirBaseAtARelationOfExactlyPointFourKeepsItsReserve) {
    // The limit is strict: at 0.4 the neighbour's reserve stays at 5, at 0.39 one is taken and 4
    // remain. Each relation gets a fresh world, so the first visit cannot touch the second count.
    for (const float relation : {0.4f, 0.39f}) {
        SCOPED_TRACE(relation);
        TestWorld w = TestWorld::Load(Scene);
        w.Frames(1);
        ArmyAirforceBarracksControl& base = *w.Find("TunisianAirBase").GetComponent<ArmyAirforceBarracksControl>();
        // Only 0.39 is written; the 0.4 case runs on the relation the scene itself brings, so a
        // change to that value in the scene breaks this test.
        if (relation < 0.4f) MinistryOfForeignAffairsManager::Instance->NW_NationRelation = relation;
        StandAt(w, {0.f, 0.f, -400.f});
        ASSERT_TRUE(base.PlayerInArea);
        EXPECT_EQ(TunisiaManager::Instance->AircraftsSimulated, relation < 0.4f ? 4 : 5);
        EXPECT_TRUE(base.AircraftsStationed.empty()) << "a neighbour's entry places none";
    }
}

TEST(Bases, ARebelFireBaseGetsTwoOrThreeHowitzersOnceAndTwoWithTwoEmplacements) {
    TestWorld w = TestWorld::Load(Scene);
    w.Frames(1);
    ArmyArtilleryBarracksControl& three = *w.Find("FireBaseThree").GetComponent<ArmyArtilleryBarracksControl>();
    ArmyArtilleryBarracksControl& two = *w.Find("FireBaseTwo").GetComponent<ArmyArtilleryBarracksControl>();
    ASSERT_TRUE(three.playerInArea && two.playerInArea) << "300 m from him, within 800 m";
    // With the frame before it this stops just short of the 30 s look, and the 0.4 s that follow
    // carry it just past.
    w.Seconds(29.8);
    EXPECT_TRUE(three.HowitzersStationed.empty()) << "looked at after 30 s";
    w.Seconds(0.4);
    // Two or three is left to chance, so the number drawn is kept and compared again after 90 s,
    // time enough for three more looks.
    const std::size_t first = three.HowitzersStationed.size();
    EXPECT_GE(first, 2u);
    EXPECT_LE(first, 3u);
    EXPECT_EQ(two.HowitzersStationed.size(), 2u);
    w.Seconds(90);
    EXPECT_EQ(three.HowitzersStationed.size(), first) << "once";
    EXPECT_EQ(two.HowitzersStationed.size(), 2u);
}

TEST(Bases, ARebelWorkshopNeverBuildsAThirdConvoyEvenAfterItsFirstTwoAreGone) {
    TestWorld w = TestWorld::Load(Scene);
    ArmyTankBarracksControl& workshop = *w.Find("RebelWorkshop").GetComponent<ArmyTankBarracksControl>();
    w.Frames(1);
    ASSERT_EQ(workshop.RoadWaypointNear.Get(), w.Find("WorkshopRoad2").GetComponent<RoadControl>()) << "its road node";
    // At 0.01 every 2 s, 3000 s give 1500 draws and about 15 successes, so two convoys are all but
    // certain; the loop ends as soon as they are there.
    for (int s = 0; s < 3000 && workshop.BMP1ConvoysBuilt.size() < 2; s += 20) w.Seconds(20);
    ASSERT_EQ(workshop.BMP1ConvoysBuilt.size(), 2u) << "a chance of 0.01 every 2 s";
    // Killing a convoy leaves its entry in BMP1ConvoysBuilt, now empty, so the list counts convoys
    // ever built, not those alive. One already gone is skipped.
    for (const Ref<ArmyNavi>& convoy : workshop.BMP1ConvoysBuilt)
        if (convoy) w.Kill(convoy->GetObject());
    // 300 more draws: without the cap of two, a third convoy would turn up about 19 times in 20.
    w.Seconds(600);
    EXPECT_EQ(workshop.BMP1ConvoysBuilt.size(), 2u);
    EXPECT_EQ(RebelStrategyManager::Instance->RebelArmies.size() <= 2, true);
}

} // namespace
