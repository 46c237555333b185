// The launchers' fire buttons: the single-shot rocket is put away 0.8 s after its launch and its
// button returns after the side's cooldown, the reloadable launcher's last rocket takes the
// launcher away, and the missile leaves only on a lock.
//
// Nothing shows the launchers' buttons to a player yet (the rocket crate and the launchers' unlock
// are not written), so their fire buttons are run through their own wiring, as the HUD's button
// walk runs them.
#include <gtest/gtest.h>

#include "air/AirplaneControl.h"
#include "air/GuidedMissileControl.h"
#include "air/SA7Control.h"
#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "frame/game_main.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "player/PlayerTools.h"

namespace {

TestWorld Battle(bool soviet) {
    TestWorld w = EnterGameMain([&](GameManager& gm) {
        gm.ArmyBranchType = 1;
        gm.UnionFaction = soviet;
    });
    w.Seconds(1);
    return w;
}

void Tap(TestWorld& w, const char* button) {
    w.Find(button).GetComponent<Button>()->OnClick.Call();
    w.Frames(1);
}

TEST(Launchers, TheSingleShotRocketIsPutAwayAndItsButtonReturnsAfterTheSidesCooldown) {
    for (const auto& [soviet, cooldown] : {std::pair{true, 15.0}, std::pair{false, 10.0}}) {
        SCOPED_TRACE(soviet ? "Soviet" : "Finnish");
        TestWorld w = Battle(soviet);
        Object& button = w.Find("PanzerfaustButton");
        Tap(w, "PanzerfaustFireButton");
        Object* rocket = GameMainUI::Instance->Panzerfaust.Get();
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->Name, "PanzerfaustRocket60");
        EXPECT_FALSE(PlayerTools::Instance->PanzerfaustRocket->ActiveSelf());
        EXPECT_FALSE(button.ActiveSelf());
        w.Seconds(0.9);
        EXPECT_TRUE(PlayerTools::Instance->PanzerfaustRocket->ActiveSelf()) << "put away with a fresh rocket";
        w.Seconds(cooldown - 1.1);
        EXPECT_FALSE(button.ActiveSelf());
        w.Seconds(0.4);
        EXPECT_TRUE(button.ActiveSelf());
    }
}

TEST(Launchers, TheLastRocketTakesTheReloadableLauncherAwayAndNoneFiresNothing) {
    TestWorld w = Battle(false);
    PlayerTools& tools = *PlayerTools::Instance;
    tools.PanzerschreckAmmo = 1;               // as the rocket crate will hand it over
    Tap(w, "PanzerschreckFireButton");
    Object* rocket = GameMainUI::Instance->Panzerfaust.Get();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->Name, "PanzerschreckRocket");
    EXPECT_EQ(tools.PanzerschreckAmmo, 0);
    EXPECT_FALSE(w.Find("PanzerschreckRPzB54Button").ActiveSelf());
    EXPECT_FALSE(w.Find("PanzerschreckRPzB54UI").ActiveSelf());
    EXPECT_FALSE(tools.PanzerschreckRPzB54->ActiveSelf());
    EXPECT_TRUE(w.Find("PanzerfaustButton").ActiveSelf());
    EXPECT_EQ(QuickTextUI::Instance->QuickTextColorDisplay->Value, "Out of rockets");
    Tap(w, "PanzerschreckFireButton");
    EXPECT_EQ(GameMainUI::Instance->Panzerfaust.Get(), rocket);
    EXPECT_EQ(tools.PanzerschreckAmmo, 0);
}

TEST(Launchers, TheMissileLeavesOnlyOnALockAndFliesAtTheLockedAircraft) {
    TestWorld w = Battle(true);
    Tap(w, "SA7FireButton");
    EXPECT_EQ(GameMainUI::Instance->SA7Missile.Get(), nullptr);
    // The seeker's lock is the air war's and not written yet: it locks an aircraft as it will.
    Object& aircraft = w->CreateObject("Aircraft");
    AirplaneControl* plane = aircraft.AddComponent<AirplaneControl>();
    PlayerTools::Instance->SA7->GetComponent<SA7Control>()->TargetLocked = &aircraft;
    Tap(w, "SA7FireButton");
    Object* missile = GameMainUI::Instance->SA7Missile.Get();
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->GetComponent<GuidedMissileControl>()->TargetMainAirplaneControl.Get(), plane);
    EXPECT_FALSE(w.Find("SA7Button").ActiveSelf());
}

} // namespace
