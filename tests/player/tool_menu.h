#pragma once
// A battle entered on a side by an infantryman of a given rank, who takes a weapon from the tool
// menu as a player does.
#include "frame/game_main.h"
#include "frame/ranks.h"
#include "platform/ui.h"

inline TestWorld WeaponFromToolMenu(bool soviet, int rank, const char* button) {
    TestWorld w = EnterGameMain([&](GameManager& gm) {
        gm.ArmyBranchType = 1;
        gm.UnionFaction = soviet;
    });
    w.Seconds(1);
    Promote(rank);
    ui::Click(w.Find("ToolButton"));
    ui::Click(w.Find(button));
    return w;
}
