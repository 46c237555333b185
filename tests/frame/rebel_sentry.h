#pragma once
// The rebel sentry who stands ahead of a new game's start place and fires on the player as he
// sets out: the player's first fight, taken as the player takes it, by the tool menu's rifle and
// its fire button, before he walks off on his errand.
#include <gtest/gtest.h>

#include "walk_to.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

// He faces the man, takes the rifle from the tool menu and fires until the man is down.
inline void ShootDown(TestWorld& w, const SoldierMotor& man) {
    ASSERT_NO_FATAL_FAILURE(Face(w, man.GetTransform().Position()));
    ui::Click(w.Find("ToolButton"));
    ui::Click(w.Find("MusketRifleMenuButton"));
    Object& fire = w.Find("MusketFireButton");
    for (int shot = 0; shot < 6 && !man.Dead; ++shot) {
        ui::Press(fire);
        ui::Release(fire);
        w.Seconds(3);                          // the bullet's flight, and the reload before the next
    }
    ASSERT_TRUE(man.Dead) << "he is down";
}

inline void ShootTheRebelSentry(TestWorld& w) { ShootDown(w, *w.Find("RebelSentry").GetComponent<SoldierMotor>()); }
