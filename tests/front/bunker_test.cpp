// Bunkers: the player walks in and out of any bunker and sees its panel while inside; the
// bunker's own side's soldiers are listed and covered while in it, and let out again after the
// point changes hands; the orders to leave put the living out at the entrance and leave the first
// inside; the lamp burns at night. On tests/scenes/front/bunker_field.json with the game's bunker.
#include <gtest/gtest.h>

#include <vector>

#include "frame/TimeManager.h"
#include "front/BunkerControl.h"
#include "front/BunkerManager.h"
#include "front/BunkerUI.h"
#include "front/StrongpointControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"

namespace {

TestWorld EnterField() { return EnterFixtureAfterBoot("tests/scenes/front/bunker_field.json"); }

BunkerControl& Bunker(TestWorld& w) { return *w.Find("Bunker").GetComponent<BunkerControl>(); }
// A spot one unit along z from the bunker's origin and slightly above it, so that men are not
// spawned in the floor.
Vector3 Inside(TestWorld& w) { return Bunker(w).GetTransform().Position() + Vector3(0.f, 0.05f, 1.f); }
// Three side-1 soldiers walk in, a step apart across the bunker.
std::vector<SoldierMotor*> ThreeInside(TestWorld& w) {
    std::vector<SoldierMotor*> inside;
    for (int i = 0; i < 3; ++i) {
        // The three stand at x offsets of -1.5, 0 and 1.5, far enough apart not to be spawned into
        // one another.
        inside.push_back(w.Spawn("SoldierS", Inside(w) + Vector3(-1.5f + 1.5f * i, 0.f, 0.f)).GetComponent<SoldierMotor>());
        w.Frames(2);
    }
    return inside;
}

// Walks ahead (W held) until he is inside or the time is up.
void WalkIn(TestWorld& w, double seconds = 8) {
    w.PressKey("w");
    // He is looked at every 0.1 s so the walk can stop soon after he enters. Running out of time
    // is not reported here; the callers check InBunker or the panel.
    for (double t = 0; t < seconds && !PlayerMotor::Instance->InBunker; t += 0.1) w.Seconds(0.1);
    // Half a second more with the key held takes him clear of the doorway, and the pause after the
    // release lets him come to a stop.
    w.Seconds(0.5);
    w.ReleaseKey("w");
    w.Seconds(0.5);
}

TEST(Bunker, ThePlayerWalksInSeesItsPanelAndWalksOut) {
    TestWorld w = EnterField();
    Object& panel = w.Find("BunkerMainUI");
    EXPECT_FALSE(panel.ActiveSelf());
    WalkIn(w);
    ASSERT_TRUE(PlayerMotor::Instance->InBunker);
    EXPECT_EQ(BunkerManager::Instance->ActiveBunker.Get(), &Bunker(w).GetObject());
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(w.Find("BunkerName").GetComponent<Text>()->Value, "Bunker 3");
    // 412.5 lies halfway, and rounding halves up would give 413.
    EXPECT_EQ(w.Find("BunkerHP").GetComponent<Text>()->Value, "412") << "412.5 rounds to even";

    w.PressKey("s");
    for (double t = 0; t < 8 && PlayerMotor::Instance->InBunker; t += 0.1) w.Seconds(0.1);
    w.ReleaseKey("s");
    EXPECT_FALSE(PlayerMotor::Instance->InBunker);
    EXPECT_FALSE(BunkerManager::Instance->ActiveBunker);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST(Bunker, ABunkerOfTheOtherSideTakesThePlayerInAShutOneNobody) {
    // 2 is the other side's bunker and 0 a shut one; the checks below turn on this one difference.
    for (int faction : {2, 0}) {
        SCOPED_TRACE(faction);
        TestWorld w = EnterField();
        // The side is set before anyone is inside, so the soldiers and the player meet the bunker
        // as it will be judged.
        Bunker(w).Faction = faction;
        SoldierMotor& s = *w.Spawn("SoldierS", Inside(w)).GetComponent<SoldierMotor>();
        SoldierMotor& n = *w.Spawn("SoldierN", Inside(w) + Vector3(1.f, 0.f, 0.f)).GetComponent<SoldierMotor>();
        WalkIn(w);
        EXPECT_EQ(PlayerMotor::Instance->InBunker, faction == 2);
        EXPECT_EQ(w.Find("BunkerMainUI").ActiveSelf(), faction == 2);
        EXPECT_FALSE(s.InBunker) << "side 1 is not listed in a bunker not of side 1";
        EXPECT_EQ(n.InBunker, faction == 2);
        // The player is inside as well when the faction is 2, yet the count is 1: he is not listed
        // among the soldiers.
        EXPECT_EQ(Bunker(w).SoldiersInBunkers.size(), faction == 2 ? 1u : 0u);
    }
}

TEST(Bunker, AfterTheOtherSideTakesThePointItsOldOccupantsAreOutAndUncovered) {
    TestWorld w = EnterField();
    BunkerControl& bunker = Bunker(w);
    const std::vector<SoldierMotor*> inside = ThreeInside(w);
    ASSERT_EQ(bunker.SoldiersInBunkers.size(), 3u);
    // The first man is noted before the capture, because afterwards the list should hold him alone
    // and the others are told apart from him by it.
    Object& first = *bunker.SoldiersInBunkers.front();

    // Side 2 takes the strongpoint: its capture sets the bunker's side and sends side 1 out.
    w.Find("Strongpoint").GetComponent<StrongpointControl>()->UnionControl();
    w.Frames(3);
    EXPECT_EQ(bunker.Faction, 2);
    EXPECT_EQ(bunker.EntryCollider->Layer(), 23);
    EXPECT_EQ(bunker.SoldiersInBunkers, std::vector<ObjectRef>{&first}) << "the first stays inside";
    for (SoldierMotor* soldier : inside) {
        if (&soldier->GetObject() == &first) continue;
        EXPECT_FALSE(soldier->InBunker) << "no cover once out, whatever the bunker's side now";
        // Being taken off the list is not enough: each man sent out must also stand within 1.5
        // units of the first entry waypoint.
        EXPECT_LT(glm::distance(soldier->GetTransform().Position(), bunker.EntryWaypoints.front()->GetTransform().Position()), 1.5f);
    }
}

TEST(Bunker, TheLeaveButtonPutsTheLivingOutAndLeavesTheDeadWhereTheyLie) {
    TestWorld w = EnterField();
    BunkerControl& bunker = Bunker(w);
    ThreeInside(w);
    WalkIn(w);
    ASSERT_TRUE(w.Find("BunkerMainUI").ActiveSelf());
    // Still three after the player has come in, so the places used below belong to soldiers.
    ASSERT_EQ(bunker.SoldiersInBunkers.size(), 3u);
    // Places 1 and 2 are used because the man at place 0 stays inside in any case and would show
    // nothing about the order.
    SoldierMotor& dead = *bunker.SoldiersInBunkers[1]->GetComponent<SoldierMotor>();
    SoldierMotor& living = *bunker.SoldiersInBunkers[2]->GetComponent<SoldierMotor>();
    dead.SoldierDeath();
    w.Seconds(3);                                     // he falls and comes to rest
    // His position is taken after the fall, so that the fall itself is not mistaken for a move
    // caused by the order.
    const Vector3 where = dead.GetTransform().Position();

    ui::Click(w.Find("BunkerLeaveButton"));
    w.Frames(3);
    const Vector3 entrance = bunker.EntryWaypoints.front()->GetTransform().Position();
    EXPECT_LT(glm::distance(living.GetTransform().Position(), entrance), 1.5f);
    EXPECT_FALSE(living.InBunker);
    EXPECT_LT(glm::distance(dead.GetTransform().Position(), where), 0.5f) << "the dead stay where they fell";
    EXPECT_TRUE(bunker.SoldiersInBunkers.front()->GetComponent<SoldierMotor>()->InBunker) << "the first stays inside";
}

TEST(Bunker, TheLampBurnsAtNightOnly) {
    struct Case {
        float TimeOfDay;
        bool Night;
    };
    // Both limits belong to the day: 0.88 and 0.13 are still light, and night begins just beyond
    // them, above the one and below the other.
    for (const Case& c : {Case{0.88f, false}, Case{0.881f, true}, Case{0.13f, false}, Case{0.129f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.TimeOfDay);
        EXPECT_EQ(BunkerControl::IsNight(c.TimeOfDay), c.Night);
    }
    TestWorld w = EnterField();
    Object& lamp = *Bunker(w).BunkerLight;
    // 23 o'clock is about 0.96 of the day, above 0.88, and noon is 0.5, well inside the daylight
    // range.
    TimeManager::Instance->RestoreClock(0, 0, 23, 0);
    // The lamp does not have to change at once; the test gives it several seconds after each
    // setting of the clock.
    w.Seconds(8.5);
    EXPECT_TRUE(lamp.ActiveSelf());
    TimeManager::Instance->RestoreClock(0, 0, 12, 0);
    w.Seconds(8);
    EXPECT_FALSE(lamp.ActiveSelf());
}

} // namespace
