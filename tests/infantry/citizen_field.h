#pragma once
// The field of the morale, identity and melee tests (tests/scenes/infantry/citizen_field.json),
// entered as the menus enter a battle: the game state first, the menu's choices on it, then the
// field; the player has settled on the ground.
#include <functional>

#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Camera.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

inline TestWorld EnterCitizenField(const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->ArmyBranchType = 1;
        if (choose) choose(*GameManager::Instance);
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/infantry/citizen_field.json"));
        w.Find("Player").GetTransform().SetPosition({0.f, 1.05f, 0.f});   // on the raised ground
    } catch (const DataError& e) {
        ADD_FAILURE() << "loading the field failed: " << e.what();
    }
    w.Seconds(0.5);
    return w;
}

// A person of the template, started (his first frame has run).
inline SoldierMotor& PersonAt(TestWorld& w, const char* templateName, Vector3 at, Vector3 euler = Vector3(0.f)) {
    Object& made = w.Spawn(templateName, at, euler);
    w.Frames(1);
    return *made.GetComponent<SoldierMotor>();
}

// Switching the body off and on, as waking does, leaves one copy of each of its timers running
// (start-up starts a second beside the one enabling started).
inline void OneTimerEach(SoldierMotor& body) {
    body.SetEnabled(false);
    body.SetEnabled(true);
}

// A finger on the person's chest, through the player's eyes.
inline void TapOn(TestWorld& w, const SoldierMotor& person) {
    const Camera& eyes = *w.Find("HeadCamera").GetComponent<Camera>();
    const Vector3 p = eyes.WorldToScreenPoint(person.GetTransform().Position() + Vector3(0.f, 1.5f, 0.f));
    ui::Tap({p.x, p.y});
}
