#pragma once
// The nation layer's labour camp, entered as the menus enter a new game from 1969 (the game state
// first, then GameMainNew), and the player's ways about it: standing before the labourers at their
// work and tapping one of them to pick him.
#include <functional>

#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "frame/nation_layer.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

inline TestWorld EnterLabourCamp(const std::function<void(GameManager&)>& choose = {}) {
    return EnterNationLayer([&](GameManager& gm) {
        gm.ArmyBranchType = 1;
        if (choose) choose(gm);
    });
}

// He comes up north of the labourers and faces them, 8 or 9 m off.
inline void StandBeforeTheLabourers(TestWorld& w) {
    PlayerMotor::Instance->PlayerRigidbody->Teleport({-150.f, 2.05f, -222.f}, Math::Euler({0.f, 180.f, 0.f}));
    w.Seconds(0.5);
}

// A finger on the labourer's chest, through the player's eyes.
inline void TapOnLabourer(TestWorld& w, const char* name) {
    const Camera& eyes = *w.Find("HeadCamera").GetComponent<Camera>();
    const Vector3 p = eyes.WorldToScreenPoint(w.Find(name).GetTransform().Position() + Vector3(0.f, 1.3f, 0.f));
    ui::Tap({p.x, p.y});
}
