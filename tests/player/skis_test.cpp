// The skis and the motorcycle as a player uses them: the HUD's button of the season and side, taps
// on it, the right stick turning him, and the tank beside the start place, on the battle field of
// GameMain.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "frame/front_road.h"
#include "frame/game_main.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/PlayerTools.h"
#include "support/TestWorld.h"

namespace {

using front_road::Tap;

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

TestWorld Battle(bool winter, bool soviet) {
    TestWorld w = EnterGameMain([&](GameManager& gm) { gm.UnionFaction = soviet; });
    // The side is chosen on the way into the scene, the season only once it is entered. The wait
    // comes after both, so the tests look at the HUD with the two settled.
    GameManager::Instance->Winter = winter;        // the season of the day he plays
    w.Seconds(1.1);
    return w;
}

// One way of riding: the season and side that lead to it, the one HUD button they should show, and
// the model and caption that should be active after a tap on that button.
struct Season {
    const char* Name;
    bool Winter, Soviet;
    const char* Button;
    const char* Model;
    const char* Caption;
};
const Season Seasons[] = {{"winter", true, true, "SkiButton", "Skiis", "SkiingText"},
                          {"Soviet summer", false, true, "UralM72Button", "UralM72", "DrivingRUSText"},
                          {"Finnish summer", false, false, "BMWButton", "BMWR75", "DrivingText"}};
const char* const Buttons[] = {"SkiButton", "UralM72Button", "BMWButton"};
// All that any of the three rides can switch on. SkiingUI belongs to all of them, while the models
// and captions depend on the row, so going through the full list also catches a wrong model left
// showing.
const char* const Riding[] = {"Skiis", "UralM72", "BMWR75", "SkiingUI", "SkiingText", "DrivingText", "DrivingRUSText"};

// Looked up at each call, because every Battle builds a new world with its own player.
Rigidbody& Body() { return *PlayerMotor::Instance->PlayerRigidbody; }

// Degrees he turns in a quarter of a second of the right stick held full right.
float TurnInAQuarterSecond(TestWorld& w) {
    const float before = PlayerMotor::Player->GetTransform().EulerAngles().y;
    w.HoldStick(ui::Center(w.Find("RightStick")), {130, 0}, 0.25, 2);
    // The remainder keeps a turn across the 0/360 seam small: from 350 to 20 degrees the
    // difference is -330, which becomes 30. This holds for turns of less than 180 degrees.
    return std::remainder(PlayerMotor::Player->GetTransform().EulerAngles().y - before, 360.f);
}

} // namespace

TEST(Skis, TheSeasonAndSideChooseTheButtonAndATapPutsOnWhatItOffersAndASecondTakesItOff) {
    for (const Season& s : Seasons) {
        SCOPED_TRACE(s.Name);
        TestWorld w = Battle(s.Winter, s.Soviet);
        // Comparing as std::string tests the text of the names rather than their addresses.
        // Exactly the row's button may be visible, the other two must be hidden.
        for (const char* button : Buttons) EXPECT_EQ(Shown(w, button), std::string(button) == s.Button) << button;
        ASSERT_TRUE(Tap(w, s.Button));
        PlayerMotor& motor = *PlayerMotor::Instance;
        EXPECT_TRUE(motor.OnSkiis);
        EXPECT_FLOAT_EQ(Body().Drag, 0.25f);
        EXPECT_FLOAT_EQ(Body().AngularDrag, 0.05f);
        EXPECT_FLOAT_EQ(motor.SkiingTurnSpeedFactor, 0.35f);
        for (const char* shown : Riding) {
            const std::string name = shown;
            const bool expected = name == s.Model || name == s.Caption || name == "SkiingUI";
            EXPECT_EQ(w.Find(shown).ActiveSelf(), expected) << shown;
        }
        // Under way he hears the skis or the engine.
        w.HoldStick(ui::Center(w.Find("LeftStick")), {0, 130}, 0.5, 1);
        const SoundClips& clips = *SoundClips::Instance;
        // Both motorcycles share one engine clip, so the Soviet summer row expects BMWR75_Idle as
        // well.
        EXPECT_EQ(w.Find("FootStepsSource").GetComponent<AudioSource>()->Clip.Name,
                  (s.Winter ? clips.Skiing : clips.BMWR75_Idle).Name);
        // The same button takes him off again, and the body must get back its walking values: drag
        // 1 instead of 0.25, angular drag 0.5 instead of 0.05, and the full turn factor.
        ASSERT_TRUE(Tap(w, s.Button));
        EXPECT_FALSE(motor.OnSkiis);
        EXPECT_FLOAT_EQ(Body().Drag, 1.f);
        EXPECT_FLOAT_EQ(Body().AngularDrag, 0.5f);
        EXPECT_FLOAT_EQ(motor.SkiingTurnSpeedFactor, 1.f);
        for (const char* hidden : Riding) EXPECT_FALSE(w.Find(hidden).ActiveSelf()) << hidden;
    }
}

TEST(Skis, OnSkisTheRightStickTurnsHimAtAFifthOfHisWalkingRate) {
    TestWorld w = Battle(true, true);
    // Walking is measured first in the same world, so the two turns differ only by the skis.
    const float walking = TurnInAQuarterSecond(w);
    Tap(w, "SkiButton");
    const float skiing = TurnInAQuarterSecond(w);
    // The floor of 40 degrees shows that the stick really turned him, and keeps the division below
    // from resting on a turn near zero.
    ASSERT_GT(walking, 40.f);
    // The expected ratio is about 0.19, so anything from roughly 0.17 to 0.21 passes.
    EXPECT_NEAR(skiing / walking, 52.5f / 275.f, 0.02f);
}

TEST(Skis, EnteringTheTankTakesThemOff) {
    TestWorld w = Battle(true, true);
    Tap(w, "SkiButton");
    ASSERT_TRUE(PlayerMotor::Instance->OnSkiis);
    const Transform& tank = w.Find("PassiveT26").GetTransform();
    // He is put 3 units to the tank's right and slightly raised, facing along the world axes. The
    // wait that follows lets the game run with him there before the enter button is tapped.
    Body().Teleport(tank.Position() + 3.f * tank.Right() + Vector3(0.f, 0.25f, 0.f), Math::Euler({0.f, 0.f, 0.f}));
    w.Seconds(2.1);
    ASSERT_TRUE(Tap(w, "EnterTankButton"));
    EXPECT_TRUE(PlayerMotor::Instance->DrivingTank);
    EXPECT_FALSE(PlayerMotor::Instance->OnSkiis);
    EXPECT_FALSE(w.Find("Skiis").ActiveSelf());
    EXPECT_FLOAT_EQ(PlayerMotor::Instance->SkiingTurnSpeedFactor, 1.f);
}

TEST(Skis, KnockedOutOnSkisHeLosesThemAndDoesNotSlideOn) {
    TestWorld w = Battle(true, true);
    Tap(w, "SkiButton");
    PlayerStats::Instance->Health = 0;
    PlayerStats::Instance->HealthUpdate();
    EXPECT_FALSE(PlayerMotor::Instance->OnSkiis);
    EXPECT_FALSE(w.Find("Skiis").ActiveSelf());
    // Taking the skis off by the button leaves a drag of 1, so here the knock-out's 10 has to be
    // the value that stands last. If the walking values were restored after it, this check would
    // fail.
    EXPECT_FLOAT_EQ(Body().Drag, 10.f) << "the knock-out's drag holds him";
    EXPECT_FLOAT_EQ(Body().AngularDrag, 10.f);
}
