#pragma once
// The firing range of the bullet and rifle-button tests, entered as the menus enter a battle: the
// game state first, the menu's choices on it, then the range; the player has settled on the ground.
#include <functional>

#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "platform/Button.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

inline TestWorld EnterRange(const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->ArmyBranchType = 1;     // a new infantry game, unless the test chooses
        if (choose) choose(*GameManager::Instance);
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/infantry/bullet_range.json"));
    } catch (const DataError& e) {
        ADD_FAILURE() << "loading the range failed: " << e.what();
    }
    w.Seconds(0.5);
    return w;
}

// A weapon from the tool menu, tapped as a player taps it: the tool button opens the menu unless it
// is open, then the weapon's button. A button he cannot tap fails the test.
inline void TakeFromToolMenu(TestWorld& w, const char* button) {
    if (!w.Find("ToolMenuUI").ActiveSelf()) ui::Click(w.Find("ToolButton"));
    Object& weapon = w.Find(button);
    EXPECT_TRUE(weapon.ActiveInHierarchy()) << button << " is not shown";
    EXPECT_TRUE(weapon.GetComponent<Button>()->Interactable) << button << " cannot be tapped yet";
    ui::Click(weapon);
}

// Press and release of the HUD's fire button, as a finger does.
inline void PressAndReleaseFire(TestWorld& w) {
    Object& fire = w.Find("MusketFireButton");
    ui::Press(fire);
    ui::Release(fire);
}
