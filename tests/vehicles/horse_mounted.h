#pragma once
// GameMain as an engineer, who walks up to the horse the start-up brings him and mounts it from
// its panel, as a player does.
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "platform/Object.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"
#include "vehicles/HorseManager.h"

// At GameMain as an engineer (branch 2), mounted on his horse from its panel.
inline TestWorld Mounted() {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 2; });
    w.Seconds(1);
    w.PressKey("w");
    for (int frame = 0; frame < 90 && !w.Find("HorseUI").ActiveSelf(); ++frame) w.Frames(1);
    w.ReleaseKey("w");
    w.Seconds(1);                                      // he stands still beside it
    EXPECT_TRUE(w.Find("HorseUI").ActiveSelf()) << "his horse stands a few steps ahead";
    ui::Click(w.Find("MountHorseButton"));
    w.Frames(1);
    EXPECT_TRUE(PlayerMotor::Instance->Mounted);
    return w;
}

inline HorseControl& Horse() { return *HorseManager::Instance->Horse->GetComponent<HorseControl>(); }
