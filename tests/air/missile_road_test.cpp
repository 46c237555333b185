// The missiles on a new Soviet game's own road, by taps from the first scene: the main menu's new
// game, the shoulder launcher taken from the tool menu, locked on an aircraft and fired, and the
// loaded ballistic-missile launcher by the hospital entered, aimed on the map and fired.
#include <gtest/gtest.h>

#include <string>

#include "air/GuidedMissileControl.h"
#include "air/ScudControl.h"
#include "air/ScudManager.h"
#include "air/ScudMissileControl.h"
#include "frame/GameMainUI.h"
#include "missile_range.h"
#include "nation/NuclearManager.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"

namespace {

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

std::string ColourLine(TestWorld& w) { return w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value; }

void TapTheMap(TestWorld& w, Vector2 at) {
    Input::MouseMoveEvent(at);
    Input::MouseButtonEvent(0, true);
    w.Frames(1);
    Input::MouseButtonEvent(0, false);
    w.Frames(1);
}

// The first scene, the main menu's new game for the Soviet side, his branch confirmed and the
// army joined: the nation layer of 1969.
TestWorld NewSovietGame() {
    TestWorld w = TestWorld::Empty();
    w->StartIn("StartMenu");
    w.Frames(1);
    Tap(w, "NewGameButton");
    Tap(w, "ConfirmBranchButton");
    Tap(w, "JoinArmyButton");
    w.Frames(2);
    EXPECT_EQ(w->ActiveScene() ? w->ActiveScene()->Name : "", "GameMainNew");
    w.Seconds(1);
    return w;
}

ScudControl& TheLauncher(TestWorld& w) { return *w.Find("ScudLauncher").GetComponent<ScudControl>(); }

// He steps up to the launcher standing by the hospital and gets in.
void IntoTheLauncher(TestWorld& w) {
    PutPlayerAt(w, TheLauncher(w).GetTransform().Position() + Vector3(0, -0.1f, 4.f));
    w.Seconds(2.1);
    ASSERT_TRUE(w.Find("NearTankUI").ActiveSelf());
    Tap(w, "EnterTankButton");
    ASSERT_TRUE(w.Find("ScudUI").ActiveInHierarchy());
}

// In the launcher: the ramp raised, a target picked on the map, and the fire button.
void RaiseAimAndFire(TestWorld& w) {
    Tap(w, "ScudRaiseButton");
    w.Seconds(7);
    Tap(w, "ScudTargetButton");
    TapTheMap(w, {300, 500});
    Tap(w, "MapBackButton");
    Tap(w, "ScudFireButton");
}

TEST(MissileRoad, ANewSovietGameLocksTheShoulderLauncherOnAnAircraftAndFires) {
    TestWorld w = NewSovietGame();
    Tap(w, "ToolButton");
    ASSERT_TRUE(w.Find("SA7Button").ActiveInHierarchy()) << "the tool menu offers the Soviet side its launcher";
    Tap(w, "SA7Button");
    const Transform& launcher = PlayerTools::Instance->SA7->GetTransform();
    Aircraft plane = HangingTarget(w, launcher.Position() + launcher.Forward() * 250.f + Vector3(0.f, 50.f, 0.f), 3, "MIG23");
    w.Seconds(0.5);
    ASSERT_TRUE(w.Find("SA7FireButton").ActiveInHierarchy());
    Tap(w, "SA7FireButton");
    ASSERT_TRUE(GameMainUI::Instance->SA7Missile);
    const GuidedMissileControl& missile = *GameMainUI::Instance->SA7Missile->GetComponent<GuidedMissileControl>();
    for (int i = 0; i < 300 && !missile.WarheadExploded; ++i) w.Frames(1);
    EXPECT_TRUE(missile.WarheadExploded);
    w.Frames(2);
    EXPECT_LT(plane.Control.HP, 100.f);
    w.Seconds(1);
    EXPECT_FALSE(PlayerTools::Instance->SA7->ActiveInHierarchy()) << "put away after the launch";
}

// In the launcher: no target, then one from the map; the lowered ramp refuses and rises; raised,
// the missile goes, and the next is on the ramp 25 s later.
TEST(MissileRoad, ANewSovietGameEntersTheLauncherByItsStartSetsATargetOnTheMapAndFires) {
    TestWorld w = NewSovietGame();
    IntoTheLauncher(w);
    ScudControl& scud = TheLauncher(w);
    EXPECT_EQ(ScudManager::Instance->ActiveScudControl.Get(), &scud);
    EXPECT_TRUE(scud.ScudMissileOnRamp->ActiveSelf()) << "it stands loaded";
    Tap(w, "ScudFireButton");
    EXPECT_EQ(ColourLine(w), "No Target Coordinates");
    Tap(w, "ScudTargetButton");
    ASSERT_TRUE(w.Find("MapUI").ActiveInHierarchy());
    TapTheMap(w, {300, 500});
    EXPECT_EQ(ColourLine(w), "Scud Target Set!");
    EXPECT_TRUE(scud.TargetCoordinatesSet);
    Tap(w, "MapBackButton");
    Tap(w, "ScudFireButton");
    EXPECT_EQ(ColourLine(w), "Ramp Not Ready");
    EXPECT_FALSE(scud.ScudMissile);
    w.Seconds(7);
    Tap(w, "ScudFireButton");
    EXPECT_EQ(ColourLine(w), "Launching Scud...");
    ASSERT_TRUE(scud.ScudMissile);
    EXPECT_EQ(scud.ScudMissile->GetComponent<ScudMissileControl>()->TargetCoordinates, scud.TargetCoordinates);
    EXPECT_FALSE(scud.ScudMissileOnRamp->ActiveSelf());
    Tap(w, "ScudTargetButton");
    TapTheMap(w, {300, 500});
    Tap(w, "MapBackButton");
    Tap(w, "ScudFireButton");
    EXPECT_EQ(ColourLine(w), "Missile Not Ready");
    w.Seconds(25);
    EXPECT_TRUE(scud.MissileLoaded);
    EXPECT_TRUE(scud.ScudMissileOnRamp->ActiveSelf());
}

// The warhead button: without a "CloudX" warhead 0, 2, back to 0; with one 0, 2, 3, 0, and a
// "CloudX" launch takes it.
TEST(MissileRoad, TheWarheadButtonCyclesThroughTheWarheadsTheNuclearProgrammeAllows) {
    struct Step {
        int Type;
        const char* Message;
    };
    for (const int warheads : {0, 1}) {
        SCOPED_TRACE(warheads);
        TestWorld w = NewSovietGame();
        NuclearManager::Instance->NuclearWarheadsReady = warheads;
        IntoTheLauncher(w);
        ScudControl& scud = TheLauncher(w);
        const std::vector<Step> steps = warheads ? std::vector<Step>{{2, "ChemX Warhead Loading"}, {3, "CloudX Warhead Loading"}, {0, "CloudX Warhead Loading"}}
                                                 : std::vector<Step>{{2, "ChemX Warhead Loading"}, {0, "No CloudX Warheads"}};
        for (const Step& s : steps) {
            Tap(w, "ScudWarheadButton");
            EXPECT_EQ(scud.WarheadType, s.Type);
            EXPECT_EQ(ColourLine(w), s.Message) << "from 3 back to 0 says nothing new";
            EXPECT_EQ(scud.ScudMissileOnRamp->ActiveSelf(), s.Type == 0);
            EXPECT_EQ(scud.ScudMissileOnRampGreenCloud->ActiveSelf(), s.Type == 2);
            EXPECT_EQ(scud.ScudMissileOnRampEnergyCloud->ActiveSelf(), s.Type == 3);
        }
        if (!warheads) continue;
        Tap(w, "ScudWarheadButton");
        Tap(w, "ScudWarheadButton");
        ASSERT_EQ(scud.WarheadType, 3);
        RaiseAimAndFire(w);
        ASSERT_TRUE(scud.ScudMissile);
        EXPECT_EQ(scud.ScudMissile->Name, "ScudMissileCloudX");
        EXPECT_EQ(NuclearManager::Instance->NuclearWarheadsReady, 0);
    }
}

// A launch from the panel holds the distant strike back for 60 s, and not for good.
TEST(MissileRoad, ALaunchFromThePanelHoldsTheDistantStrikeBackForSixtySeconds) {
    TestWorld w = NewSovietGame();
    IntoTheLauncher(w);
    RaiseAimAndFire(w);
    ASSERT_EQ(ColourLine(w), "Launching Scud...");
    Tap(w, "ScudTargetButton");                    // the map opens
    Tap(w, "DistantScudStrikeButton");
    w.Seconds(0.6);
    TapTheMap(w, {300, 500});
    Tap(w, "DistantScudFireButton");
    EXPECT_EQ(ColourLine(w), "Scud Reloading");
    w.Seconds(60);
    Tap(w, "DistantScudFireButton");
    EXPECT_NE(ColourLine(w), "Scud Reloading");
}

} // namespace
