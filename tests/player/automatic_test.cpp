// The automatic weapon (tool 8) fired by the right stick as a player fires it: a double tap held
// on the stick fires one bullet every 0.2 s from the light machine gun's magazine, a quick double
// tap fires a 1 s burst (the rifle a single shot), an empty magazine shows its reload button and
// fires nothing, and the reload refills every magazine 6 s later.
#include <gtest/gtest.h>

#include "frame/game_main.h"
#include "frame/ranks.h"
#include "frame/right_stick.h"
#include "player/tool_menu.h"
#include "infantry/MusketProjectile.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/MusketToolControl.h"
#include "player/PlayerTools.h"

namespace {

// The automatic weapon comes above rank 3.
TestWorld AutomaticInHand(bool soviet) {
    TestWorld w = WeaponFromToolMenu(soviet, 4, "RepeaterButton");
    EXPECT_EQ(PlayerTools::Instance->ActiveTool, 8);
    EXPECT_TRUE(w.Find("DP27MainUI").ActiveInHierarchy());
    return w;
}


int Magazine() { return MusketToolControl::Instance->AmmoInMagazineMG; }

std::string Counter(TestWorld& w) { return w.Find("AmmoMG").GetComponent<Text>()->Value; }

TEST(AutomaticWeapon, HoldingTheStickFiresEveryFifthOfASecond) {
    TestWorld w = AutomaticInHand(false);
    ASSERT_EQ(Magazine(), 47);
    EXPECT_EQ(Counter(w), "47");
    RightStickFireDown(w);
    const double pressed = w->Now();
    w.Seconds(0.15);
    EXPECT_EQ(Magazine(), 47) << "the first shot leaves 0.2 s after the press";
    w.Seconds(0.1);
    EXPECT_EQ(Magazine(), 46);
    w.Seconds(pressed + 1.05 - w->Now());
    EXPECT_EQ(Magazine(), 42);
    EXPECT_EQ(Counter(w), "42");
    RightStickFireUp(w);
    w.Seconds(1);
    EXPECT_EQ(Magazine(), 42) << "the release stops the fire";
}

TEST(AutomaticWeapon, TheLastCartridgeFiresOnceAndAnEmptyMagazineFiresNothing) {
    TestWorld w = AutomaticInHand(false);
    MusketToolControl::Instance->AmmoInMagazineMG = 1;     // what a long burst leaves
    const auto* before = MusketToolControl::Instance->RefMusketProjectile.Get();
    RightStickFireDown(w);
    w.Seconds(0.25);
    const auto* last = MusketToolControl::Instance->RefMusketProjectile.Get();
    EXPECT_NE(last, before);
    EXPECT_EQ(Magazine(), 0);
    EXPECT_EQ(Counter(w), "0");
    w.Seconds(1);
    EXPECT_EQ(MusketToolControl::Instance->RefMusketProjectile.Get(), last) << "nothing more leaves";
    EXPECT_TRUE(w.Find("ReloadMGButton").ActiveSelf());
    EXPECT_FALSE(w.Find("AimMGButton").ActiveSelf());
    RightStickFireUp(w);
}

// On the Soviet side the light machine gun starts empty.
TEST(AutomaticWeapon, TheReloadRefillsEveryMagazineSixSecondsLater) {
    TestWorld w = AutomaticInHand(true);
    ASSERT_EQ(Magazine(), 0);
    RightStickFireDown(w);
    w.Seconds(0.25);
    RightStickFireUp(w);
    Object& reload = w.Find("ReloadMGButton");
    ASSERT_TRUE(reload.ActiveSelf());
    ui::Click(reload);
    EXPECT_FALSE(reload.ActiveSelf());
    w.Seconds(5.8);
    EXPECT_EQ(Magazine(), 0);
    w.Seconds(0.3);
    const MusketToolControl& gun = *MusketToolControl::Instance;
    EXPECT_EQ(gun.AmmoInMagazineSMG, 32);
    EXPECT_EQ(gun.AmmoInMagazineMG, 47);
    EXPECT_EQ(gun.AmmoInMagazinePPSH41, 71);
    EXPECT_EQ(gun.AmmoInMagazineMG42, 250);
    EXPECT_EQ(Counter(w), "47");
    EXPECT_TRUE(w.Find("AimMGButton").ActiveSelf());
}

TEST(AutomaticWeapon, AQuickDoubleTapFiresAOneSecondBurst) {
    TestWorld w = AutomaticInHand(false);
    RightStickFireDown(w);
    RightStickFireUp(w);
    w.Seconds(1.1);
    EXPECT_EQ(Magazine(), 42);
    w.Seconds(1);
    EXPECT_EQ(Magazine(), 42);
}

// The Finnish machine gun, the next weapon after the light machine gun, fires from its own belt
// two cartridges a shot, held or tapped.
TEST(AutomaticWeapon, TheFinnishMachineGunFiresFromItsBelt) {
    TestWorld w = AutomaticInHand(false);
    ui::Click(w.Find("ChangeWeaponButton"));
    ASSERT_EQ(PlayerTools::Instance->ActiveTool, 10);
    ASSERT_TRUE(w.Find("MG42MainUI").ActiveInHierarchy());
    const int& belt = MusketToolControl::Instance->AmmoInMagazineMG42;
    ASSERT_EQ(belt, 250);
    RightStickFireDown(w);
    w.Seconds(1.05);
    EXPECT_EQ(belt, 240) << "five shots of two cartridges in a second";
    EXPECT_EQ(w.Find("AmmoMG42").GetComponent<Text>()->Value, "240");
    RightStickFireUp(w);
    w.Seconds(0.5);
    EXPECT_EQ(belt, 240);
    RightStickFireDown(w);
    RightStickFireUp(w);
    w.Seconds(1.5);
    EXPECT_EQ(belt, 230) << "a quick tap fires a one-second burst";
    EXPECT_EQ(Magazine(), 47) << "the light machine gun's magazine is untouched";
}

TEST(AutomaticWeapon, AQuickDoubleTapFiresTheRifleOnce) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 1; });
    w.Seconds(1);
    ui::Click(w.Find("ToolButton"));
    ui::Click(w.Find("MusketRifleMenuButton"));
    ASSERT_EQ(PlayerTools::Instance->ActiveTool, 4);
    const auto* before = MusketToolControl::Instance->RefMusketProjectile.Get();
    RightStickFireDown(w);
    RightStickFireUp(w);
    EXPECT_NE(MusketToolControl::Instance->RefMusketProjectile.Get(), before);
    EXPECT_FALSE(MusketToolControl::Instance->MusketReadyToFire);
}

} // namespace
