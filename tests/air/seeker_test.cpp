// The shoulder-launched missile's seeker as a Soviet player in the nation layer meets it: he takes
// the launcher from the tool menu, points it at an aircraft, and the lock shows the fire button,
// which sends a missile onto the aircraft.
#include <gtest/gtest.h>

#include "air/GuidedMissileControl.h"
#include "air/SA7Control.h"
#include "frame/GameMainUI.h"
#include "frame/nation_layer.h"
#include "missile_range.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerTools.h"

namespace {

TestWorld SovietWithTheLauncher() {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.UnionFaction = true; });
    w.Seconds(1);
    ui::Click(w.Find("ToolButton"));
    w.Frames(1);
    ui::Click(w.Find("SA7Button"));
    w.Frames(1);
    return w;
}

SA7Control& Seeker() { return *PlayerTools::Instance->SA7->GetComponent<SA7Control>(); }

// A point along the launcher's aim, so many metres off and 50 m above it, inside the seeker's
// reach and clear of the ground.
Vector3 Ahead(float metres) {
    const Transform& launcher = PlayerTools::Instance->SA7->GetTransform();
    return launcher.Position() + launcher.Forward() * metres + Vector3(0.f, 50.f, 0.f);
}

// The lock falls on whichever of the aircraft's colliders touched the seeker last.
const AirplaneControl* LockedAircraft() {
    const Object* locked = Seeker().TargetLocked.Get();
    return locked ? locked->GetComponentInParent<AirplaneControl>() : nullptr;
}

bool FireButtonShown(TestWorld& w) { return w.Find("SA7FireButton").ActiveInHierarchy(); }

void TapFire(TestWorld& w) {
    ui::Click(w.Find("SA7FireButton"));
    w.Frames(1);
}

// Frames until the seeker holds a lock, at most one pass and its window.
bool UntilLocked(TestWorld& w) {
    for (int i = 0; i < 20 && !Seeker().IRLockedOnATarget; ++i) w.Frames(1);
    return Seeker().IRLockedOnATarget;
}

TEST(Seeker, AnAircraftOfEitherSideAheadIsLockedAndTheMissileBurstsOnIt) {
    struct Case {
        const char* Template;
        int Faction;
    };
    for (const Case c : {Case{"FokkerXXI", 1}, Case{"PolikarpovI16", 2}}) {
        SCOPED_TRACE(c.Template);
        TestWorld w = SovietWithTheLauncher();
        ASSERT_TRUE(PlayerTools::Instance->SA7->ActiveInHierarchy()) << "the tool menu gave him the launcher";
        EXPECT_FALSE(FireButtonShown(w)) << "no lock, no fire button";
        Aircraft plane = HangingTarget(w, Ahead(300.f), c.Faction, c.Template);
        w.Seconds(0.5);
        EXPECT_EQ(LockedAircraft(), &plane.Control);
        EXPECT_TRUE(FireButtonShown(w));
        TapFire(w);
        Object* missile = GameMainUI::Instance->SA7Missile.Get();
        ASSERT_NE(missile, nullptr);
        const GuidedMissileControl& guidance = *missile->GetComponent<GuidedMissileControl>();
        EXPECT_EQ(guidance.TargetMainAirplaneControl.Get(), &plane.Control);
        EXPECT_FALSE(FireButtonShown(w));
        for (int i = 0; i < 300 && !guidance.WarheadExploded; ++i) w.Frames(1);
        ASSERT_TRUE(guidance.WarheadExploded) << "it reached the aircraft";
        EXPECT_LT(glm::length(missile->GetTransform().Position() - plane.Body.GetTransform().Position()), 30.f) << "within its fuse";
        w.Frames(2);
        EXPECT_LT(plane.Control.HP, 100.f);
        EXPECT_EQ(w.Find("QuickTextDisplay").GetComponent<Text>()->Value, "Airplane Hit!");
    }
}

TEST(Seeker, TheFireButtonHidesWithinHalfASecondOfTheAircraftLeavingTheSeeker) {
    TestWorld w = SovietWithTheLauncher();
    Aircraft plane = HangingTarget(w, Ahead(400.f));
    w.Seconds(0.5);
    ASSERT_TRUE(FireButtonShown(w));
    MoveTarget(w, plane, Ahead(-400.f));
    w.Seconds(0.5);
    EXPECT_FALSE(FireButtonShown(w));
    EXPECT_FALSE(Seeker().TargetLocked);
    MoveTarget(w, plane, Ahead(400.f));
    w.Seconds(0.5);
    EXPECT_TRUE(FireButtonShown(w)) << "the next pass locks it again";
}

// One aircraft is in front as the window opens, another flies in before it shuts: the later
// contact holds the lock.
TEST(Seeker, OfTwoAircraftInOneWindowTheLastContactHolds) {
    TestWorld w = SovietWithTheLauncher();
    Aircraft first = HangingTarget(w, Ahead(300.f));
    Aircraft second = HangingTarget(w, Ahead(-600.f));
    ASSERT_TRUE(UntilLocked(w));
    ASSERT_EQ(LockedAircraft(), &first.Control);
    MoveTarget(w, second, Ahead(500.f));
    EXPECT_EQ(LockedAircraft(), &second.Control);
}

// Locked, then shot down or gone before he taps: the tap sends nothing.
TEST(Seeker, AnAircraftLockedAndThenDestroyedDrawsNoMissile) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "gone" : "shot down");
        TestWorld w = SovietWithTheLauncher();
        Aircraft plane = HangingTarget(w, Ahead(300.f));
        ASSERT_TRUE(UntilLocked(w));
        if (gone) {
            w.Kill(plane.Body);
        } else {
            plane.Control.HP = 0.f;
            plane.Control.UpdateHP();
        }
        w.Frames(1);
        ASSERT_TRUE(FireButtonShown(w)) << "the lock stands until the next pass";
        TapFire(w);
        EXPECT_EQ(GameMainUI::Instance->SA7Missile.Get(), nullptr);
        EXPECT_EQ(w.Count("SA7Missile"), 0);
    }
}

} // namespace
