// The field radio and the heavy gun in the first battle, entered from the menu: he walks by the
// sticks from his start place to the radio beside it, tunes it and calls code red; calls a barrage
// from the headquarters' channel on a stronghold he taps on the map, and finds that a map closed
// without a tap calls none; walks to the heavy gun beside the gun line, takes it over and fires.
// No panel is switched on here but by the player's own taps and steps.
#include <gtest/gtest.h>

#include <cmath>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonProjectile.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/CameraManager.h"
#include "frame/MapManager.h"
#include "frame/QuickTextUI.h"
#include "frame/game_main.h"
#include "frame/walk_to.h"
#include "front/RadioManager.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"

namespace {

using walk_to::Level;
using walk_to::PlayerAt;

TestWorld AtTheStart() {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    return w;
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

void Tap(TestWorld& w, const char* button, int times = 1) {
    for (int i = 0; i < times; ++i) {
        ASSERT_TRUE(Shown(w, button)) << button << " is not shown";
        ui::Click(w.Find(button));
        w.Frames(1);
    }
}

// He walks to the radio by his start place until its panel is offered, and uses the set.
void UseTheRadio(TestWorld& w) {
    const Vector3 set = w.Find("StartRadio").GetTransform().Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, set, [&] { return Shown(w, "NearRadioUI"); }));
    EXPECT_LT(Level(PlayerAt(), set), 4.f);
    Tap(w, "UseRadioButton");
}

// A tap on the map where the stronghold's icon shows.
void TapOnTheMap(TestWorld& w, const char* stronghold) {
    const Camera& map = *CameraManager::Instance->CameraMap;
    const Vector3 at = map.WorldToScreenPoint(w.Find(stronghold).GetTransform().Position());
    Input::MouseMoveEvent({at.x, at.y});
    Input::MouseButtonEvent(0, true);
    w.Frames(1);
    Input::MouseButtonEvent(0, false);
    w.Frames(1);
}

TEST(RadioRoad, HeWalksToTheRadioTunesItAndCallsCodeRed) {
    auto w = AtTheStart();
    ASSERT_NO_FATAL_FAILURE(UseTheRadio(w));
    Tap(w, "FrequencyUpButton", 7);                      // 6.2 MHz, the field command
    Tap(w, "TransmitButton");
    Tap(w, "CodeRedButton");
    const ArtilleryManager& marks = *ArtilleryManager::Instance;
    EXPECT_TRUE(marks.PlayerMarkPosActive);
    EXPECT_LE(std::abs(marks.PlayerMarkPos.x - PlayerAt().x), 25.f);
    EXPECT_LE(std::abs(marks.PlayerMarkPos.z - PlayerAt().z), 25.f);
}

// The headquarters' barrage: the stronghold tapped on the opened map is marked for 90 to 120 s and
// the map closes; opened from the radio and closed without a tap, the map's next tap plans an
// attack as ever.
TEST(RadioRoad, ABarrageFallsOnTheStrongholdHeTapsAndAMapClosedWithoutATapCallsNone) {
    auto w = AtTheStart();
    ASSERT_NO_FATAL_FAILURE(UseTheRadio(w));
    Tap(w, "TransmitButton");                            // 5.5 MHz, headquarters
    Tap(w, "RadioBarrageButton");
    ASSERT_TRUE(Shown(w, "MapUI"));
    TapOnTheMap(w, "Hill203");
    const ArtilleryManager& marks = *ArtilleryManager::Instance;
    EXPECT_EQ(QuickTextUI::Instance->QuickTextColorDisplay->Value, "Artillery Barrage Starting!");
    EXPECT_FALSE(Shown(w, "MapUI")) << "the map closed";
    EXPECT_TRUE(marks.PlayerMarkPosActive);
    EXPECT_EQ(marks.PlayerMarkPos, w.Find("Hill203").GetTransform().Position());
    EXPECT_FALSE(RadioManager::Instance->SelectBarrageTarget);
    w.Seconds(89.5);
    EXPECT_TRUE(marks.PlayerMarkPosActive);
    w.Seconds(31);
    EXPECT_FALSE(marks.PlayerMarkPosActive);

    Tap(w, "RadioBarrageButton");
    ASSERT_TRUE(Shown(w, "MapUI"));
    Tap(w, "MapBackButton");                             // back on the battle screen
    Tap(w, "ToolButton");                                // the map again, from the tool menu
    Tap(w, "MapButton");
    TapOnTheMap(w, "RedCamp");
    EXPECT_NE(QuickTextUI::Instance->QuickTextColorDisplay->Value, "Artillery Barrage Starting!");
    EXPECT_FALSE(marks.PlayerMarkPosActive);
    EXPECT_EQ(MapManager::Instance->StrongholdMarked.Get(), &w.Find("RedCamp")) << "the tap marks it for an attack";
}

// He walks past the gun line to the heavy gun at its end, round to its breech until its panel is
// offered, takes it and fires a shell.
TEST(RadioRoad, HeWalksToTheHeavyGunBesideTheGunLineTakesItAndFires) {
    auto w = AtTheStart();
    Object& heavy = w.Find("FinnishHeavyGun");
    const Transform& at = heavy.GetTransform();
    const Vector3 behind = at.Position() - 7.f * at.Forward() - 3.f * at.Right();
    const Vector3 eastOfTheLine = behind + Vector3(12.f, 0.f, -4.f);    // round the gun line's pieces
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, eastOfTheLine, [&] { return Level(PlayerAt(), eastOfTheLine) < 1.f; }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, behind, [&] { return Level(PlayerAt(), behind) < 1.f; }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, at.Position(), [&] { return Shown(w, "OperateCannonButton"); }));
    Tap(w, "OperateCannonButton");
    Gun42PounderControl& gun = *heavy.GetComponent<Gun42PounderControl>();
    ASSERT_TRUE(gun.PlayerOperating);
    Object& fire = w.Find("FireCannonButton");
    ui::Press(fire);
    w.Seconds(0.5);
    ui::Release(fire);
    w.Frames(2);
    ASSERT_TRUE(gun.Projectile) << "the shell left the barrel";
    const CannonProjectile& shell = *gun.Projectile->GetComponent<CannonProjectile>();
    EXPECT_TRUE(shell.ShotByPlayer);
    EXPECT_EQ(shell.ProjectileType, 2);
    EXPECT_FALSE(fire.ActiveSelf()) << "the fire button waits for the reload";
    w.Seconds(12.1);
    EXPECT_TRUE(fire.ActiveSelf());
}

} // namespace
