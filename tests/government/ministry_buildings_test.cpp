// The ministry buildings as the player comes and goes (tests/scenes/government/ministry_buildings.json
// and the nation layer): within 25 m on foot the building's next 3 s check opens its panel, once per
// approach, and walking away closes it, whoever opened it; flying or driving changes nothing.
#include <gtest/gtest.h>

#include "government/MinistryOfStateUI.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "frame/front_road.h"
#include "frame/nation_layer.h"
#include "frame/walk_to.h"

namespace {

// Puts the player at a chosen distance from a ministry building, lets the building's check come
// round and reads whether the panel is shown. The first three tests teleport him in the scene
// named here and set the machine flags by hand; the last three enter the nation layer and walk him
// there. A move tells only at the next check, so every expectation follows a wait: 3.1 s covers
// one check, 6.2 s covers two.
constexpr const char* Scene = "tests/scenes/government/ministry_buildings.json";

// The rotation is the identity, so he faces the same way at every spot and only his position
// differs.
void StandAt(const Vector3& at) { PlayerMotor::Instance->PlayerRigidbody->Teleport(at, Quaternion(1.f, 0.f, 0.f, 0.f)); }

// A missing Instance counts as not shown; the && keeps it from being dereferenced.
bool StatePanelShown() { return MinistryOfStateUI::Instance && Shown(MinistryOfStateUI::Instance->MinistryOfStateMainUI); }

Vector3 Building(TestWorld& w) { return w.Find("MinistryOfStateBuilding").GetTransform().Position(); }

TEST(MinistryBuildings, WithinTwentyFiveMetresOverAllThreeAxesThePanelOpensAtTheNextCheck) {
    TestWorld w = TestWorld::Load(Scene);
    const Vector3 building = Building(w);
    StandAt(building + Vector3(10.f, 0.f, 0.f));
    // 2.9 s and then 0.2 s more bracket the first check at 3 s: still shut before it, open after
    // it.
    w.Seconds(2.9);
    EXPECT_FALSE(StatePanelShown()) << "the first check comes 3 s after the start";
    w.Seconds(0.2);
    EXPECT_TRUE(StatePanelShown());

    // The rows straddle the limit, which is itself outside. 15² + 19.95² = 623.0 lies under 25² =
    // 625, while 15² + 20.05² = 627.0 lies over it. Height counts like any other axis, so 30.05 m
    // straight up is too far.
    struct Case {
        const char* What;
        Vector3 Offset;
        bool Opens;
    } const cases[] = {
        {"24.9 m off", {24.9f, 0.f, 0.f}, true},
        {"exactly 25 m off", {25.f, 0.f, 0.f}, false},
        {"24.96 m over two axes", {15.f, 0.f, 19.95f}, true},
        {"25.04 m over two axes", {15.f, 0.f, 20.05f}, false},
        {"on the roof 30 m above the origin", {0.f, 30.05f, 0.f}, false},
        {"24 m behind", {0.f, 0.f, 24.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A panel opens once per approach, so each row first spends a check 60 m away. That closes
        // what the last row left open and makes the next move a new approach.
        StandAt(building - Vector3(0.f, 0.f, 60.f));
        w.Seconds(3.1);
        ASSERT_FALSE(StatePanelShown()) << "walking away closed it";
        StandAt(building + c.Offset);
        w.Seconds(3.1);
        // Height is part of the distance, so a failing row prints the one he really had.
        EXPECT_EQ(StatePanelShown(), c.Opens) << "he stands at height " << PlayerMotor::PlayerPos.y;
    }
}

TEST(MinistryBuildings, BackNearTheBuildingKeepsItClosedUntilHeLeavesAndComesBack) {
    TestWorld w = TestWorld::Load(Scene);
    const Vector3 building = Building(w);
    StandAt(building + Vector3(5.f, 0.f, 0.f));
    w.Seconds(3.1);
    ASSERT_TRUE(StatePanelShown());
    ASSERT_TRUE(front_road::Tap(w, "MinistryOfStateBackButton"));
    // Two checks pass with him 5 m off, and neither may reopen what he shut.
    w.Seconds(6.2);
    EXPECT_FALSE(StatePanelShown()) << "closed while he stays";
    StandAt(building - Vector3(0.f, 0.f, 40.f));
    // A check has to find him gone. Were he back before one ran, the building would still count
    // the old approach and stay shut.
    w.Seconds(3.1);
    StandAt(building + Vector3(5.f, 0.f, 0.f));
    w.Seconds(3.1);
    EXPECT_TRUE(StatePanelShown()) << "open again as he comes back";
}

TEST(MinistryBuildings, FlyingOrDrivingChangesNothingUntilHeLeavesTheMachine) {
    for (bool driving : {false, true}) {
        SCOPED_TRACE(driving ? "driving" : "flying");
        TestWorld w = TestWorld::Load(Scene);
        const Vector3 building = Building(w);
        // Both arms are bool members, so the reference binds to the flag itself and each write
        // below reaches PlayerMotor. It belongs to this pass's world.
        bool& machine = driving ? PlayerMotor::Instance->DrivingTank : PlayerMotor::Instance->Flying;
        machine = true;
        StandAt(building + Vector3(5.f, 0.f, 0.f));
        w.Seconds(6.2);
        EXPECT_FALSE(StatePanelShown()) << "passing by in a machine";
        machine = false;
        // He has not moved since he came in the machine. Had the checks made meanwhile used up his
        // approach, the panel would now stay shut.
        w.Seconds(3.1);
        ASSERT_TRUE(StatePanelShown()) << "out of the machine, the next check opens it";
        machine = true;
        StandAt(building - Vector3(0.f, 0.f, 60.f));
        w.Seconds(6.2);
        EXPECT_TRUE(StatePanelShown()) << "leaving in a machine leaves it open";
        machine = false;
        w.Seconds(3.1);
        EXPECT_FALSE(StatePanelShown()) << "on foot away, the next check closes it";
    }
}

// From the new game's start at the capital's hospital he walks to the state ministry, whose panel
// opens, and away again, which closes it.
TEST(MinistryBuildings, FromTheStartHeWalksToTheStateMinistryAndAway) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    ASSERT_FALSE(StatePanelShown());
    const Vector3 building = Building(w);
    // The stops keep well clear of the 25 m edge, under 15 on the way in and over 30 on the way
    // out, so the check that follows is not a close call.
    WalkTo(w, building, [&] { return walk_to::Level(walk_to::PlayerAt(), building) < 15.f; });
    w.Seconds(3.1);
    EXPECT_TRUE(StatePanelShown());
    const Vector3 away = building + Vector3(0.f, 0.f, 45.f);
    WalkTo(w, away, [&] { return walk_to::Level(walk_to::PlayerAt(), building) > 30.f; });
    w.Seconds(3.1);
    EXPECT_FALSE(StatePanelShown());
}

// The science ministry has no menu entry: he walks to its building from the start, and its Back
// closes it.
TEST(MinistryBuildings, HeWalksToTheScienceMinistryWhichOnlyItsBuildingOpens) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    const Vector3 at = w.Find("MinistryOfScienceBuilding").GetTransform().Position();
    // A fatal failure inside WalkTo returns from WalkTo alone; this macro ends the test as well,
    // instead of judging the panel from wherever he got stuck.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, at, [&] { return walk_to::Level(walk_to::PlayerAt(), at) < 14.f; }));
    w.Seconds(3.1);
    ASSERT_TRUE(w.Find("MinistryOfScienceMainUI").ActiveSelf());
    EXPECT_TRUE(front_road::Tap(w, "MinistryOfScienceBackButton"));
    w.Frames(1);
    EXPECT_FALSE(w.Find("MinistryOfScienceMainUI").ActiveSelf());
}

// A panel the menu opened near a building is left as it is as he comes, and closed as he goes.
TEST(MinistryBuildings, WalkingAwayClosesAPanelTheMenuOpened) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    ASSERT_TRUE(front_road::Tap(w, "StateMinistryButton"));
    w.Frames(1);
    ASSERT_TRUE(StatePanelShown());
    const Vector3 building = Building(w);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, building, [&] { return walk_to::Level(walk_to::PlayerAt(), building) < 15.f; }));
    // One check runs within reach while the panel is already open, and it must neither close nor
    // toggle it.
    w.Seconds(3.1);
    EXPECT_TRUE(StatePanelShown());
    const Vector3 away = building + Vector3(0.f, 0.f, 45.f);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, away, [&] { return walk_to::Level(walk_to::PlayerAt(), building) > 30.f; }));
    w.Seconds(3.1);
    EXPECT_FALSE(StatePanelShown()) << "closed as he went, although the menu opened it";
}

} // namespace
