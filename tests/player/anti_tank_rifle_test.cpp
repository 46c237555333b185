// The anti-tank rifle as a player meets it: standing by one lying on the ground, tapping the near,
// carry and operate panels' buttons, laying it with the right stick and firing it, on the battle
// scene's own player and HUD (tests/scenes/player/field_kit.json).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "artillery/CannonProjectile.h"
#include "frame/CameraManager.h"
#include "frame/front_road.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/L39LahtiControl.h"
#include "player/L39LahtiManager.h"
#include "player/L39LahtiUI.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/PlayerTools.h"
#include "player/field_kit.h"
#include "support/TestWorld.h"

namespace {

using front_road::Tap;

// Moving the player changes neither the near panel nor the active rifle until a check runs, so a
// test that reads either has to wait at least this long after PutAt.
constexpr double Check = 1.05;                 // seconds: one near check has run

// Looked up through the static player on each call, so it works only once EnterFieldKit has loaded
// the scene.
Transform& Body() { return PlayerMotor::Player->GetTransform(); }

// Standing still where he is put, level with the rifles.
void PutAt(TestWorld& w, Vector3 at, float heading = 0.f) {
    // Kinematic keeps gravity and collisions from shifting him off the exact spot the distance
    // checks rely on. PutAt does not set it back.
    PlayerMotor::Instance->PlayerRigidbody->IsKinematic = true;
    Body().SetPosition(at);
    Body().SetEulerAngles({0, heading, 0});
    w.Frames(1);
}

// Reads the state through the whole parent chain, so a panel whose own flag is on still counts as
// hidden under an inactive parent. The name has to exist in the scene.
bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }
// The rifle the near panel currently offers or the player mans; null when there is none, which the
// tests compare against directly.
Object* Active() { return L39LahtiManager::Instance->ActiveL39Lahti.Get(); }
float Degrees(float radians) { return radians * 57.29578f; }
float Elevation(const Transform& t) { return Degrees(std::asin(t.Forward().y)); }
float Heading(const Transform& t) { return t.EulerAngles().y; }

// Taken up at the type-1 rifle and set up where he stands, facing the heading given.
L39LahtiControl& Manned(TestWorld& w, float heading = 0.f) {
    // One metre short of the type-1 rifle at x = 10, inside the two metres at which the near panel
    // shows.
    PutAt(w, {9, 0, 0}, heading);
    w.Seconds(Check);
    // The order matters: the take button is on the near panel, which needs the check above, and
    // the place button shows only while a rifle is carried.
    Tap(w, "TakeL39LahtiButton");
    Tap(w, "PlaceL39LahtiButton");
    // Placing puts a new rifle in the UI's reference; the one taken from the ground is already
    // gone. The returned control lasts only until the rifle is carried again.
    return *L39LahtiUI::Instance->L39Lahti->GetComponent<L39LahtiControl>();
}

void HoldRight(TestWorld& w, Vector2 push, double seconds) {
    w.HoldStick(ui::Center(w.Find("RightStick")), push * 130.f, seconds, 2);
}

// The 2D sound player's source that took the last sound (its clip plays as a one-shot).
const AudioSource* Playing(TestWorld& w) {
    // Gives the first playing source in this order, or null when all three are silent.
    for (const char* name : {"Source1", "Source2", "Source3"})
        if (auto* source = w.Find(name).GetComponent<AudioSource>(); source && source->IsPlaying()) return source;
    return nullptr;
}

} // namespace

TEST(AntiTankRifle, ItsNearPanelShowsWithinTwoMetresAndHidesAtTheNextCheckOnceHeIsAway) {
    TestWorld w = EnterFieldKit();
    Object& rifle = w.Find("RifleType1");
    PutAt(w, {10.f - 1.99f, 0, 0});
    w.Seconds(Check);
    EXPECT_TRUE(Shown(w, "L39LahtiUI"));
    EXPECT_EQ(Active(), &rifle);
    // Exactly 2 m from the rifle at x = 10, so the limit itself already counts as away, while 1.99
    // m above counts as near.
    PutAt(w, {8.f, 0, 0});
    w.Seconds(Check);
    EXPECT_FALSE(Shown(w, "L39LahtiUI"));
    EXPECT_EQ(Active(), nullptr);
}

TEST(AntiTankRifle, ASecondRifleNearOffersNothingUntilTheFirstOnesPanelHides) {
    TestWorld w = EnterFieldKit();
    Object& first = w.Find("RifleType1");
    Object& second = w.Find("RifleType2");           // 2.5 m beyond the first
    PutAt(w, {9, 0, 0});
    w.Seconds(Check);
    ASSERT_EQ(Active(), &first);
    PutAt(w, {11.2f, 0, 0});                         // 1.2 m from the first, 1.3 m from the second
    // Long enough for more than one check, so the first rifle keeps its place through repeated
    // checks and not just until the next one.
    w.Seconds(3);
    EXPECT_EQ(Active(), &first) << "the second rifle waits while the first one's panel shows";
    PutAt(w, {13.5f, 0, 0});
    // Now 3.5 m from the first rifle and 1 m from the second. Two checks are allowed because one
    // may be spent hiding the first panel before the next offers the second rifle.
    w.Seconds(2 * Check);
    EXPECT_EQ(Active(), &second);
    EXPECT_TRUE(Shown(w, "L39LahtiUI"));
}

TEST(AntiTankRifle, TakingItUpCarriesTheModelOfItsTypeAndPutsTheToolsAway) {
    struct Case {
        const char* Rifle;
        float X;
        const char* Model;
        const char* Name;
        int Carried;
    };
    const Case cases[] = {{"RifleType1", 9, "PzB39AT", "PzB 39", 1},
                          {"RifleType2", 13.5f, "PTRD41AT", "PTRD-41", 2},
                          {"RifleType3", 29, "PTRD41AT", "PTRD-41", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rifle);
        // A fresh world for each case, since taking a rifle removes it and leaves the player
        // carrying.
        TestWorld w = EnterFieldKit();
        PlayerTools& tools = *PlayerTools::Instance;
        tools.ActiveTool = 4;
        PutAt(w, {c.X, 0, 0});
        w.Seconds(Check);
        ASSERT_TRUE(Tap(w, "TakeL39LahtiButton"));
        w.Frames(1);
        EXPECT_TRUE(PlayerMotor::Instance->L39LahtiCarried);
        EXPECT_FALSE(Shown(w, "L39LahtiUI"));
        EXPECT_TRUE(Shown(w, "L39LahtiCarryUI"));
        EXPECT_TRUE(Shown(w, "PlaceL39LahtiButton"));
        EXPECT_TRUE(w.Find(c.Model).ActiveSelf());
        // The model's own flag, checked above, would be on even under an inactive parent; this
        // looks at the mesh through all its parents.
        EXPECT_TRUE(w.Find(std::string(c.Model) + "Mesh").ActiveInHierarchy()) << "nothing of it is drawn";
        EXPECT_EQ(w.Find("L39LahtiName").GetComponent<Text>()->Value, c.Name);
        EXPECT_EQ(w.TryFind(c.Rifle), nullptr) << "the rifle on the ground is gone";
        EXPECT_EQ(Active(), nullptr);
        EXPECT_EQ(L39LahtiManager::Instance->TypeOfCarriedAT, c.Carried);
        EXPECT_FALSE(tools.Musket->ActiveSelf());
        EXPECT_EQ(tools.ActiveTool, 4) << "the tool code is kept";
    }
}

TEST(AntiTankRifle, SetUpHeKneelsBehindItAndLooksThroughItsSight) {
    TestWorld w = EnterFieldKit();
    PutAt(w, {9, 0, 0}, 30);
    w.Seconds(Check);
    Tap(w, "TakeL39LahtiButton");
    // Saved before placing, because afterwards he is a child of the rifle and sits a metre behind
    // this spot.
    const Vector3 stood = Body().Position();
    Tap(w, "PlaceL39LahtiButton");
    Object* rifle = L39LahtiUI::Instance->L39Lahti.Get();
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(Active(), rifle);
    EXPECT_TRUE(rifle->GetComponent<L39LahtiControl>()->PlayerOperating);
    EXPECT_NEAR(glm::distance(rifle->GetTransform().Position(), stood), 0.f, 0.01f);
    EXPECT_NEAR(Heading(rifle->GetTransform()), 30.f, 0.5f);
    EXPECT_TRUE(Shown(w, "L39LahtiOperateUI"));
    EXPECT_FALSE(Shown(w, "L39LahtiCarryUI"));
    EXPECT_FALSE(w.Find("PzB39AT").ActiveSelf());
    EXPECT_TRUE(PlayerMotor::Instance->L39LahtiOperating);
    EXPECT_FALSE(PlayerMotor::Instance->L39LahtiCarried);
    Camera* cloud = PlayerMotor::Instance->CloudCam.Get();
    EXPECT_FLOAT_EQ(cloud->FieldOfView, 37.f);
    EXPECT_FALSE(cloud->GetObject().ActiveSelf());
    Object& sight = w.Find("PzB39AimCamera");
    EXPECT_TRUE(sight.ActiveInHierarchy());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), sight.GetComponent<Camera>());
    EXPECT_FALSE(Shown(w, "CrouchButton"));

    // He stays put behind it, neither falling nor drifting, as it traverses.
    HoldRight(w, {1, 0}, 2);
    w.Seconds(1);
    EXPECT_EQ(Body().Parent(), rifle);
    // Measured in the rifle's own space, so one metre behind holds whatever heading the traverse
    // ended on.
    EXPECT_NEAR(glm::distance(Body().LocalPosition(), Vector3(0, 0, -1)), 0.f, 0.01f);
}

TEST(AntiTankRifle, TheRightStickTraversesItAndKeepsTheMuzzleNearLevel) {
    TestWorld w = EnterFieldKit();
    Transform& rifle = Manned(w).GetTransform();
    const float heading = Heading(rifle);
    HoldRight(w, {1, 0}, 1);
    // The remainder folds the difference into -180 to 180, so a turn from 350 to 15 reads as 25
    // and not -335.
    EXPECT_NEAR(std::remainder(Heading(rifle) - heading, 360.f), 25.f, 2.f);
    HoldRight(w, {0, 1}, 2);
    // Two seconds of full push end at the upper stop, and the band allows an overshoot of up to
    // one degree.
    EXPECT_GE(Elevation(rifle), 10.f);
    EXPECT_LE(Elevation(rifle), 11.f);
    const float raised = Elevation(rifle);
    HoldRight(w, {0, -1}, 0.5);
    EXPECT_LT(Elevation(rifle), raised - 5.f) << "pulling down lowers it";
}

TEST(AntiTankRifle, ItFiresAShellFromTheMuzzleAtMostEveryOneAndAHalfSeconds) {
    TestWorld w = EnterFieldKit();
    L39LahtiControl& rifle = Manned(w);              // facing north, the open field
    Tap(w, "L39LahtiFireButton");
    Object* shell = rifle.L39Bullet.Get();
    ASSERT_NE(shell, nullptr);
    // Rounding can push the dot product of two unit vectors just above 1, where acos gives NaN;
    // the min prevents that.
    const float off = Degrees(std::acos(std::min(1.f, glm::dot(shell->GetTransform().Forward(), rifle.GetTransform().Forward()))));
    // 0.1 degrees about both axes at once combine to about 0.14, which leaves a little room for
    // float error.
    EXPECT_LE(off, 0.18f) << "within 0.1 degrees about each axis";
    EXPECT_TRUE(shell->GetComponent<CannonProjectile>()->ShotByPlayer);
    EXPECT_TRUE(shell->GetComponent<CannonProjectile>()->L39LahtiAP);
    const Rigidbody& body = *shell->GetComponent<Rigidbody>();
    // A force of 30000 over one 0.02 s step gives an impulse of 600, so the speed is 600 divided
    // by the mass.
    EXPECT_NEAR(glm::length(body.Velocity()), 30000.f * 0.02f / body.Mass, 40.f) << "one push of 30000";
    const AudioSource* sound = Playing(w);
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->Volume, 0.7f);
    EXPECT_FLOAT_EQ(sound->Pitch, 1.2f);
    EXPECT_TRUE(w.Find("PzB39Flash").ActiveSelf());
    w.Seconds(0.15);
    EXPECT_FALSE(w.Find("PzB39Flash").ActiveSelf());

    w.Seconds(1.2);                                   // 1.4 s after the shot
    Tap(w, "L39LahtiFireButton");
    // A refused shot leaves the reference on the old shell, so comparing pointers shows whether
    // the rifle fired.
    EXPECT_EQ(rifle.L39Bullet.Get(), shell) << "not ready yet";
    // Brings the time since the shot to about 1.55 s, just past the one and a half seconds.
    w.Seconds(0.15);
    Tap(w, "L39LahtiFireButton");
    EXPECT_NE(rifle.L39Bullet.Get(), shell);
}

TEST(AntiTankRifle, CarriedAgainHeStandsUpWithHisOwnEyesAndDroppedItLiesAMetreAhead) {
    TestWorld w = EnterFieldKit();
    Manned(w, 45);
    HoldRight(w, {1, 0}, 1);                          // now heading about 70
    Tap(w, "CarryL39LahtiButton");
    w.Frames(1);
    // Counted only after the frame above has run, as the removal is not expected to show within
    // the tap itself.
    EXPECT_EQ(w.Count("PzB39"), 0) << "the manned rifle is gone";
    EXPECT_EQ(Active(), nullptr);
    EXPECT_TRUE(w.Find("PzB39AT").ActiveSelf());
    EXPECT_TRUE(PlayerMotor::Instance->L39LahtiCarried);
    EXPECT_FALSE(PlayerMotor::Instance->L39LahtiOperating);
    EXPECT_EQ(Body().Parent(), nullptr);
    // The rifle's tilt must not stay with him once he is no longer its child; only the heading, 45
    // plus about 25, carries over.
    EXPECT_NEAR(Body().EulerAngles().x, 0.f, 0.01f);
    EXPECT_NEAR(Heading(Body()), 70.f, 3.f);
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), CameraManager::Instance->CameraMain.Get());
    EXPECT_TRUE(Shown(w, "CrouchButton"));
    Camera* cloud = PlayerMotor::Instance->CloudCam.Get();
    EXPECT_TRUE(cloud->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(cloud->FieldOfView, 37.f) << "the rifle's view stays until a tool button";
    EXPECT_TRUE(Shown(w, "L39LahtiCarryUI"));

    PutAt(w, {0, 0, 0}, 90);
    Tap(w, "DropL39LahtiButton");
    Object* dropped = L39LahtiUI::Instance->L39Lahti.Get();
    ASSERT_NE(dropped, nullptr);
    // Heading 90 looks along +x, so a metre ahead of the origin is (1, 0, 0).
    EXPECT_NEAR(glm::distance(dropped->GetTransform().Position(), Vector3(1, 0, 0)), 0.f, 0.05f);
    EXPECT_NEAR(Heading(dropped->GetTransform()), 90.f, 0.5f);
    EXPECT_FALSE(w.Find("PzB39AT").ActiveSelf());
    EXPECT_FALSE(Shown(w, "L39LahtiCarryUI"));
    EXPECT_FALSE(PlayerMotor::Instance->L39LahtiCarried);
    w.Seconds(Check);
    EXPECT_EQ(Active(), dropped) << "it lies there like any rifle";
    EXPECT_TRUE(Tap(w, "TakeL39LahtiButton"));
}

TEST(AntiTankRifle, KnockedOutWhileManningItHeCarriesItAndLooksThroughHisOwnEyes) {
    TestWorld w = EnterFieldKit();
    Manned(w);
    PlayerStats::Instance->Health = 0;
    // Setting Health alone is not enough: this call applies the knockout. The state, panel, parent
    // and camera are checked with no frame in between, so they have to change inside it; only the
    // rifle's removal is given a frame.
    PlayerStats::Instance->HealthUpdate();
    EXPECT_TRUE(PlayerStats::Instance->PlayerIsDead);
    EXPECT_FALSE(PlayerMotor::Instance->L39LahtiOperating);
    EXPECT_FALSE(Shown(w, "L39LahtiOperateUI"));
    EXPECT_EQ(Body().Parent(), nullptr);
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), CameraManager::Instance->CameraMain.Get());
    w.Frames(1);
    EXPECT_EQ(w.Count("PzB39"), 0);
}
