// The HUD's game menu, statistics page and quitting in GameMain, tapped as a player taps them: the
// two pages never stand together, the statistics read the player's sheets, and quitting saves a
// campaign (never a sandbox game) before the main menu comes back a second later.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"

namespace {

TestWorld Settled(const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = EnterGameMain(choose);
    w.Seconds(1);
    return w;
}

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }
void Tap(TestWorld& w, const char* name) { ui::Click(w.Find(name)); }
std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }
std::string SceneName(TestWorld& w) { return w->ActiveScene() ? w->ActiveScene()->Name : ""; }

TEST(GameMenu, TheMenuAndTheStatisticsPageAreNeverShownTogether) {
    TestWorld w = Settled();
    Tap(w, "MenuButton");
    EXPECT_TRUE(Shown(w, "MenuUI"));
    Tap(w, "StatsButton");
    EXPECT_TRUE(Shown(w, "StatsUI"));
    EXPECT_FALSE(Shown(w, "MenuUI"));
    Tap(w, "MenuButton");
    EXPECT_TRUE(Shown(w, "MenuUI"));
    EXPECT_FALSE(Shown(w, "StatsUI"));
    Tap(w, "MenuBackButton");
    EXPECT_FALSE(Shown(w, "MenuUI"));
    Tap(w, "StatsButton");
    Tap(w, "StatsBackButton");
    EXPECT_FALSE(Shown(w, "StatsUI"));
}

TEST(GameMenu, TheStatisticsPageReadsTheKillsAdmissionsAndSkills) {
    TestWorld w = Settled();
    PlayerStats& stats = *PlayerStats::Instance;
    stats.Kills = 12;
    stats.FriendlyKills = 1;
    stats.Deaths = 3;
    SkillManager& skills = *SkillManager::Instance;
    skills.Reputation = 12.5f;
    skills.Musket = 3.f;
    skills.GroundAttack = 0.25f;
    Tap(w, "StatsButton");
    EXPECT_EQ(TextOf(w, "StatsText"), "Kills: 12\nFriendly kills : 1\nAdmissions to hospitals: 3");
    const std::string sheet = TextOf(w, "StatsSkills");
    EXPECT_EQ(sheet.rfind("Reputation: 12.5, Patriotism: ", 0), 0u) << sheet;
    EXPECT_NE(sheet.find("\n\nRifle: 3, Pistol: "), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(", Ground Attack: 0.25"), std::string::npos) << sheet;
}

// A campaign's quit writes the side's save; a sandbox game's writes none. Both say "Saving..." and
// go back to the main menu a second later.
TEST(GameMenu, QuittingSavesACampaignOnlyAndReturnsToTheMainMenuASecondLater) {
    struct Case {
        const char* name;
        int gameMode;
        bool saved;
    };
    for (const Case& c : {Case{"campaign", 0, true}, Case{"sandbox", 1, false}}) {
        SCOPED_TRACE(c.name);
        TestWorld w = Settled([&](GameManager& gm) {
            gm.GameMode = c.gameMode;
            gm.UnionFaction = true;
        });
        ASSERT_FALSE(Prefs::HasKey("GameSavedUSA"));
        Tap(w, "MenuButton");
        Tap(w, "QuitToMenuButton");
        EXPECT_EQ(Prefs::GetInt("GameSavedUSA") == 1, c.saved);
        w.Seconds(0.9);
        EXPECT_EQ(SceneName(w), "GameMain") << "still saving";
        w.Seconds(0.3);
        EXPECT_EQ(SceneName(w), "StartMenu");
    }
}

TEST(GameMenu, RespawnKnocksHimOutWhereHeStands) {
    TestWorld w = Settled();
    Tap(w, "MenuButton");
    Tap(w, "RespawnButton");
    EXPECT_LE(PlayerStats::Instance->Health, 0);
    EXPECT_TRUE(PlayerStats::Instance->PlayerIsDead);
}

} // namespace
