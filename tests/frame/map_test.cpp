// The map view in GameMain, opened from the tool menu and worked as a player works it: the map
// camera over him, the sector's name, panning with a finger (or the mouse) within the map's bounds,
// taps that set the map target (and a waiting missile launcher's), the squad button that sends his
// followers there, the zoom buttons' ends and the way back to his own view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "air/ScudControl.h"
#include "air/ScudManager.h"
#include "frame/CameraManager.h"
#include "frame/GameManager.h"
#include "frame/JoystickManager.h"
#include "frame/labour_camp.h"
#include "frame/squad_near.h"
#include "front/WarManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Camera.h"
#include "platform/DataError.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"
#include "player/PlayerMotor.h"
#include "squad/SoldierManager.h"

namespace {

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }
void Tap(TestWorld& w, const char* name) { ui::Click(w.Find(name)); }
Camera& MapCamera() { return *CameraManager::Instance->CameraMap; }

// GameMain, or the nation layer, whose regime keeps the map target; the active sector is the one
// the map is to name (he stands in sector 1's zone).
TestWorld MapOpen(int activeSector = 0, const char* scene = "GameMain") {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w->LoadSceneNow(scene);
    } catch (const DataError& e) {
        ADD_FAILURE() << e.what();
    }
    w.Seconds(1);
    WarManager::Instance->ActiveSector = activeSector;
    Tap(w, "ToolButton");
    Tap(w, "MapButton");
    return w;
}

void Mouse(TestWorld& w, Vector2 at, bool down) {
    Input::MouseMoveEvent(at);
    Input::MouseButtonEvent(0, down);
    w.Frames(1);
}

TEST(Map, TheMapButtonPutsTheMapCameraAboveHimAndHidesTheSticks) {
    TestWorld w = MapOpen(2);
    EXPECT_TRUE(Shown(w, "MapUI"));
    const JoystickManager& sticks = *JoystickManager::Instance;
    EXPECT_FALSE(sticks.JoystickLeft->ActiveSelf());
    EXPECT_FALSE(sticks.JoystickRight->ActiveSelf());
    const Vector3 lens = MapCamera().GetTransform().Position();
    const Vector3 him = PlayerMotor::Player->GetTransform().Position();
    EXPECT_FLOAT_EQ(lens.y, 200.f);
    EXPECT_NEAR(lens.x, him.x, 0.01f);
    EXPECT_NEAR(lens.z, him.z, 0.01f);
    EXPECT_TRUE(MapCamera().GetObject().ActiveSelf());
    EXPECT_EQ(w.Find("MapText").GetComponent<Text>()->Value, "Galitsina");

    Tap(w, "MapBackButton");
    EXPECT_FALSE(Shown(w, "MapUI"));
    EXPECT_TRUE(sticks.JoystickLeft->ActiveSelf());
    EXPECT_FALSE(MapCamera().GetObject().ActiveSelf());
    EXPECT_TRUE(CameraManager::Instance->CameraMain->Enabled());
}

// Sectors 5 to 11 have no name on the map; a number outside the front's leaves the text.
TEST(Map, TheMapNamesTheSharedSectors) {
    struct Case {
        int sector;
        const char* text;
    };
    for (const Case& c : {Case{1, "Summa"}, Case{4, "Perkjarvi"}, Case{6, ""}, Case{0, "Perkjarvi"}, Case{125, "Perkjarvi"}}) {
        SCOPED_TRACE(c.sector);
        TestWorld w = MapOpen(4);
        Tap(w, "MapBackButton");
        WarManager::Instance->ActiveSector = c.sector;
        Tap(w, "MapButton");                                 // the tool menu stays open behind the map
        EXPECT_EQ(w.Find("MapText").GetComponent<Text>()->Value, c.text);
    }
}

// The flight sets its own view as the active camera; that view comes back when the map closes.
TEST(Map, ClosingTheMapInFlightEnablesTheActiveCamera) {
    TestWorld w = MapOpen();
    Camera& cockpit = *w->CreateObject("CockpitView").AddComponent<Camera>();
    cockpit.SetEnabled(false);
    CameraManager::Instance->CameraActive = &cockpit;
    PlayerMotor::Instance->Flying = true;
    Tap(w, "MapBackButton");
    EXPECT_TRUE(cockpit.Enabled());
    EXPECT_FALSE(CameraManager::Instance->CameraMain->Enabled());
}

// The map opens at 800, so both ends lie whole steps away: one in, 33 out.
TEST(Map, ZoomStepsByFourHundredAndHidesEachButtonAtItsEnd) {
    TestWorld w = MapOpen();
    ASSERT_FLOAT_EQ(MapCamera().OrthographicSize, 800.f);
    Tap(w, "MapZoomInButton");
    EXPECT_FLOAT_EQ(MapCamera().OrthographicSize, 400.f);
    EXPECT_FALSE(Shown(w, "MapZoomInButton"));
    for (int taps = 0; taps < 50 && MapCamera().OrthographicSize < 13600.f; ++taps) Tap(w, "MapZoomOutButton");
    ASSERT_FLOAT_EQ(MapCamera().OrthographicSize, 13600.f);
    EXPECT_TRUE(Shown(w, "MapZoomOutButton"));
    EXPECT_TRUE(Shown(w, "MapZoomInButton"));
    Tap(w, "MapZoomOutButton");
    EXPECT_FLOAT_EQ(MapCamera().OrthographicSize, 14000.f);
    EXPECT_FALSE(Shown(w, "MapZoomOutButton"));
}

// Every battle scene with a map opens it where the 400 m steps reach both ends.
TEST(Map, EveryMapOpensOnTheZoomsSteps) {
    for (const char* scene : {"GameMain", "GameMainNew", "Harbour", "SandboxMain"}) {
        SCOPED_TRACE(scene);
        TestWorld w = MapOpen(0, scene);
        const float size = MapCamera().OrthographicSize;
        EXPECT_GE(size, 400.f);
        EXPECT_LE(size, 14000.f);
        EXPECT_FLOAT_EQ(std::fmod(size, 400.f), 0.f);
    }
}

// A finger dragged leftwards carries the map east, no farther than x 12000.
TEST(Map, AFingerPansTheMapWithinItsBounds) {
    TestWorld w = MapOpen();
    Input::SetTouchSupported(true);
    const Transform& rig = MapCamera().GetTransform();
    const float x0 = rig.Position().x;
    w.FingerDown(0, {1100, 360});
    w.Frames(1);
    w.FingerMove(0, {1000, 360});
    w.Frames(1);
    const float panned = rig.Position().x - x0;
    EXPECT_NEAR(panned, 100.f / 1280.f * 100.f * 60.f, 1.f);
    for (int drag = 0; drag < 5; ++drag) {
        w.FingerMove(0, {100, 360});
        w.Frames(1);
        w.FingerUp(0, {100, 360});
        w.Frames(1);
        w.FingerDown(0, {1100, 360});
        w.Frames(1);
    }
    w.FingerUp(0, {1100, 360});
    w.Frames(1);
    EXPECT_FLOAT_EQ(rig.Position().x, 12000.f);
    EXPECT_FLOAT_EQ(rig.Position().y, 200.f);
    Input::SetTouchSupported(false);
}

TEST(Map, ATapSetsTheMapTargetButNotInTheButtonsStrip) {
    TestWorld w = MapOpen(0, "GameMainNew");
    RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    regime.MapTargetPos = Vector3(0.f);
    Mouse(w, {0.95f * 1280.f, 360}, true);
    Mouse(w, {0.95f * 1280.f, 360}, false);
    EXPECT_EQ(regime.MapTargetPos, Vector3(0.f)) << "the rightmost strip holds the map's buttons";

    const Vector3 centre = MapCamera().GetTransform().Position();
    Mouse(w, {640 + 64, 360}, true);                      // a tenth of the view's width east of its middle
    Mouse(w, {640 + 64, 360}, false);
    const float metresPerPixel = 2.f * MapCamera().OrthographicSize / 720.f;
    EXPECT_NEAR(regime.MapTargetPos.x, centre.x + 64.f * metresPerPixel, 0.5f);
    EXPECT_FLOAT_EQ(regime.MapTargetPos.y, 2.f);
    EXPECT_NEAR(regime.MapTargetPos.z, centre.z, 0.5f);
    const Vector3 crosshair = w.Find("TargetCrosshairRed").GetTransform().Position();
    EXPECT_NEAR(glm::distance(crosshair, regime.MapTargetPos), 0.f, 0.01f);
}

std::string ColourLine(TestWorld& w) {
    return w.Find("QuickTextColorDisplayUI").ActiveSelf() ? w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value : "";
}

// In the nation layer, whose regime keeps the map target: the man who follows him is sent by the
// map's squad button to the point he tapped; with nobody following, the button says so.
TEST(Map, TheSquadButtonSendsHisFollowersToTheTappedTarget) {
    for (const bool following : {true, false}) {
        SCOPED_TRACE(following ? "a man following" : "nobody following");
        TestWorld w = EnterLabourCamp();
        w.Seconds(1);
        Object& man = ManWalksUp(w, {4.f, 0.f, 0.f});
        if (following) {
            ASSERT_TRUE(Shown(w, "SoldierUI")) << "he came within command range";
            Tap(w, "FollowButton");
            ASSERT_EQ(SoldierManager::Instance->SoldiersFollowing.size(), 1u);
        }
        Tap(w, "ToolButton");
        Tap(w, "MapButton");
        ASSERT_TRUE(Shown(w, "MapSoldierCommandButton"));
        Mouse(w, {400, 300}, true);
        Mouse(w, {400, 300}, false);
        const Vector3 target = RegimeStrategyManager::Instance->MapTargetPos;
        const Vector3 him = PlayerMotor::Player->GetTransform().Position();
        ASSERT_GT(glm::distance(Vector3(target.x, 0.f, target.z), Vector3(him.x, 0.f, him.z)), 50.f) << "a point off on the map";

        Tap(w, "MapSoldierCommandButton");
        EXPECT_EQ(RegimeStrategyManager::Instance->MapTargetPos, target) << "the button's tap is no map tap";
        const SoldierMotor& body = *man.GetComponent<SoldierMotor>();
        if (following) {
            EXPECT_EQ(man.GetComponent<SoldierAI>()->Waypoint, target);
            EXPECT_EQ(body.Opmode, 3) << "he sets off";
            EXPECT_NE(ColourLine(w), "No Troops following");
        } else {
            EXPECT_NE(body.Opmode, 3);
            EXPECT_EQ(ColourLine(w), "No Troops following");
        }
    }
}

// The launcher waiting for a target takes the first tap; the next one is the map target only.
TEST(Map, AWaitingMissileLauncherTakesTheFirstTapAsItsTarget) {
    TestWorld w = MapOpen(0, "GameMainNew");
    ScudControl& launcher = *w->CreateObject("Launcher").AddComponent<ScudControl>();
    ScudManager& scuds = *ScudManager::Instance;
    scuds.ActiveScudControl = &launcher;
    scuds.ScudMapTargettingOn = true;
    Mouse(w, {300, 300}, true);
    Mouse(w, {300, 300}, false);
    EXPECT_TRUE(launcher.TargetCoordinatesSet);
    EXPECT_FALSE(scuds.ScudMapTargettingOn);
    EXPECT_EQ(launcher.TargetCoordinates, RegimeStrategyManager::Instance->MapTargetPos);
    EXPECT_EQ(w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value, "Scud Target Set!");

    const Vector3 first = launcher.TargetCoordinates;
    Mouse(w, {500, 200}, true);
    Mouse(w, {500, 200}, false);
    EXPECT_EQ(launcher.TargetCoordinates, first);
    EXPECT_NE(RegimeStrategyManager::Instance->MapTargetPos, first);
}

} // namespace
