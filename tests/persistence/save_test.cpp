// The save writer: what a campaign save stores under the player's side, that a sandbox battle
// stores nothing, and the flush that always tells the player.
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "persistence/SaveManager.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"

namespace {

TEST(Save, ACampaignSaveStoresTheSidesStateAndTheRunsTotals) {
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet side" : "Finnish side");
        const std::string side = soviet ? "U" : "C";
        Clock::SetFixed({.Year = 1969, .Month = 3, .Day = 7, .Hour = 9, .Minute = 5});
        TestWorld w = EnterGameMain([&](GameManager& gm) {
            gm.UnionFaction = soviet;
            gm.GameMode = 0;
            gm.Mode = 2;
            gm.MissionCurrent = 4;
            gm.TotalKills = 31;
            gm.PlanesDestroyed = 2;
            gm.TotalPlayTimeHours = 8;
            gm.UnlockedSectors[3] = true;
            gm.UnlockedSectors[4] = false;
        });
        SaveManager::Instance->SaveGame();
        Clock::ClearFixed();
        EXPECT_EQ(Prefs::GetInt(soviet ? "GameSavedUSA" : "GameSavedCSA"), 1);
        EXPECT_EQ(Prefs::GetInt(soviet ? "GameSavedCSA" : "GameSavedUSA"), 0) << "the other side's slot stays";
        EXPECT_EQ(Prefs::GetString(soviet ? "USaveTime" : "CSAveTime"), "3/7/1969 9:5");
        EXPECT_EQ(Prefs::GetInt(side + "Mode"), 2);
        EXPECT_EQ(Prefs::GetInt(side + "MissionCurrent"), 4);
        EXPECT_EQ(Prefs::GetInt(side + "SectorUnlocked3"), 1);
        EXPECT_FALSE(Prefs::HasKey(side + "SectorUnlocked4"));
        EXPECT_EQ(Prefs::GetInt("TotalKills"), 31) << "the totals carry no side";
        EXPECT_EQ(Prefs::GetInt("PlanesDestroyed"), 2);
        EXPECT_FALSE(Prefs::HasKey("TotalPlayTimeHours")) << "play time is only read";
    }
}

TEST(Save, ASandboxBattleSavesNothingButTheFlushStillTellsThePlayer) {
    TestWorld w = EnterGameMain([](GameManager& gm) {
        gm.GameMode = 1;
        gm.TotalKills = 5;
    });
    w.Seconds(1);
    SaveManager::Instance->SaveGame();
    EXPECT_FALSE(Prefs::HasKey("GameSavedUSA"));
    EXPECT_FALSE(Prefs::HasKey("TotalKills"));
    SaveManager::Instance->SaveToDisk();
    Object& line = w.Find("QuickTextDisplayUI");
    EXPECT_TRUE(line.ActiveSelf());
    EXPECT_EQ(w.Find("QuickTextDisplay").GetComponent<Text>()->Value, "Saving...");
}

TEST(Save, ANewGameForgetsTheSidesCapturedStrongholds) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("UBaseF3Sec2", 1);
    Prefs::SetInt("UBaseR15Sec15", 1);
    Prefs::SetInt("CBaseF3Sec2", 1);
    EnterGameMain(w, [](GameManager& gm) { gm.UnionFaction = true; });
    SaveManager::Instance->ClearSavedBases();
    EXPECT_EQ(Prefs::GetInt("UBaseF3Sec2", -1), 0);
    EXPECT_EQ(Prefs::GetInt("UBaseR15Sec15", -1), 0);
    EXPECT_EQ(Prefs::GetInt("UBaseF0Sec1", -1), 0);
    EXPECT_EQ(Prefs::GetInt("CBaseF3Sec2"), 1) << "the other side's strongholds stay";
}

TEST(Save, DeletingASaveRemovesTheWholeSideAndKeepsSettingsAndHallOfFame) {
    TestWorld w = TestWorld::Empty();
    for (const char* key : {"GameSavedUSA", "UXp", "UBaseF3Sec2", "USavedBuildCount", "GameSavedCSA", "CXp",
                            "CSAveTime", "Language", "QualityLevel", "TotalKills", "LastFaction"})
        Prefs::SetInt(key, 1);

    SaveManager::DeleteSave(true);
    for (const char* gone : {"GameSavedUSA", "UXp", "UBaseF3Sec2", "USavedBuildCount"})
        EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
    for (const char* kept : {"GameSavedCSA", "CXp", "CSAveTime", "Language", "TotalKills"})
        EXPECT_TRUE(Prefs::HasKey(kept)) << kept;

    SaveManager::DeleteAllSaves();
    for (const char* gone : {"GameSavedCSA", "CXp", "CSAveTime"}) EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
    for (const char* kept : {"Language", "QualityLevel", "TotalKills", "LastFaction"})
        EXPECT_TRUE(Prefs::HasKey(kept)) << kept;
}

} // namespace
