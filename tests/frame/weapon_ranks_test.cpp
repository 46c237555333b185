// The weapons that come with rank: the officer's sabre and revolver above rank 1, the automatic
// weapon above 3, the sniper rifle above 5, whether the rank is earned in play or restored with a
// save. A rank-0 player taps their buttons in vain.
#include <gtest/gtest.h>

#include <functional>

#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "frame/ranks.h"
#include "persistence/LoadManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui.h"
#include "player/PlayerTools.h"

namespace {

struct Case {
    int Rank;
    bool Officer, Automatic, Sniper;      // which buttons take their weapon
};
const Case Cases[] = {
    {0, false, false, false},
    {2, true, false, false},
    {4, true, true, false},
    {6, true, true, true},
};

// Each button tapped from the tool menu; a weapon taken is put away by a second tap.
void ExpectTakes(TestWorld& w, const Case& c) {
    ui::Click(w.Find("ToolButton"));
    struct Weapon {
        const char* Button;
        int Tool;
        bool Unlocked;
    };
    for (const Weapon& weapon : {Weapon{"OfficerWeaponsButton", 3, c.Officer}, Weapon{"RepeaterButton", 8, c.Automatic},
                                 Weapon{"SniperButton", 7, c.Sniper}}) {
        SCOPED_TRACE(weapon.Button);
        ui::Click(w.Find(weapon.Button));
        EXPECT_EQ(PlayerTools::Instance->ActiveTool == weapon.Tool, weapon.Unlocked);
        if (PlayerTools::Instance->ActiveTool == weapon.Tool) ui::Click(w.Find(weapon.Button));
        EXPECT_EQ(PlayerTools::Instance->ActiveTool, 0);
    }
}

TEST(WeaponRanks, TheRankCheckInPlayUnlocksTheWeaponsOfTheRank) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Rank);
        TestWorld w = EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 1; });
        w.Seconds(1);
        Promote(c.Rank);
        ExpectTakes(w, c);
    }
}

// Resumed as the main menu resumes the Soviet save of that rank.
TEST(WeaponRanks, ASavedRankUnlocksItsWeaponsWhenTheSaveIsResumed) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Rank);
        TestWorld w = EnterGameMain([&](GameManager& gm) {
            gm.UnionFaction = true;
            Prefs::SetInt("GameSavedUSA", 1);
            Prefs::SetInt("UArmyBranchType", 1);
            Prefs::SetInt("URank", c.Rank);
            LoadManager::Instance->LoadingGame = true;
        });
        w.Seconds(1);
        ExpectTakes(w, c);
    }
}

} // namespace
