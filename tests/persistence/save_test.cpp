// The save writer: what a campaign save stores under the player's side, that a sandbox battle
// stores nothing, the flush that tells the player, saves that reach the file at once, and one that
// the file refused.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "persistence/SaveManager.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "player/PlayerStats.h"

namespace {

// A settings file of the test's own, in a folder that goes with the fixture.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp overwrites the six X's in place, so
        // the pattern has to be a writable string, and Dir is taken from it only afterwards.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/save_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override {
        // Prefs is static and would outlive the fixture with the file still open, so it is closed
        // before its folder is removed.
        Prefs::Close();
        std::filesystem::remove_all(Dir);
    }

    // The integer a key holds in the file, read through a connection of its own: what a run killed
    // now would leave.
    std::optional<long long> OnDisk(const std::string& path, const char* key) const {
        // An empty result covers a file that cannot be opened, a missing prefs table and a missing
        // key alike: in each case nothing was saved.
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::optional<long long> value;
        // Read-only also means that a missing file is an error and is not created by the asking.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            // SQLITE_STATIC makes no copy of the key, which is enough because the statement is
            // finalized before this method returns.
            sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
        }
        // The statement goes first, since a connection with a live statement refuses to close.
        // Both calls accept null, so the failed paths run through here too.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    std::filesystem::path Dir;
};

std::string Line(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

TEST(Save, ACampaignSaveStoresTheSidesStateAndTheRunsTotals) {
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet side" : "Finnish side");
        // The side's letter leads most of its keys, so the mode is "UMode" or "CMode"; the slot's
        // flag and its time have names of their own.
        const std::string side = soviet ? "U" : "C";
        // The stamp is compared whole, so the clock must stand still. One-digit parts show that
        // nothing is padded: 9:05 is stored as "9:5", with the month before the day.
        Clock::SetFixed({.Year = 1969, .Month = 3, .Day = 7, .Hour = 9, .Minute = 5});
        TestWorld w = EnterGameMain([&](GameManager& gm) {
            gm.UnionFaction = soviet;
            gm.GameMode = 0;
            gm.Mode = 2;
            gm.MissionCurrent = 4;
            gm.TotalKills = 31;
            gm.PlanesDestroyed = 2;
            // Not zero, so that the key's absence below cannot come from there being nothing to
            // store.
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
        // HasKey is asked and not GetInt, because a stored 0 would be wrong here too: a locked
        // sector leaves no key.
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
    // The flush is a step apart from SaveGame, and it shows its line even when the battle had
    // nothing to store.
    SaveManager::Instance->SaveToDisk();
    Object& line = w.Find("QuickTextDisplayUI");
    EXPECT_TRUE(line.ActiveSelf());
    EXPECT_EQ(w.Find("QuickTextDisplay").GetComponent<Text>()->Value, "Saving...");
}

TEST(Save, ANewGameForgetsTheSidesCapturedStrongholds) {
    TestWorld w = TestWorld::Empty();
    // Keys of both sides are laid down before the scene is entered, so the clearing has something
    // to change and something to leave alone.
    Prefs::SetInt("UBaseF3Sec2", 1);
    Prefs::SetInt("UBaseR15Sec15", 1);
    Prefs::SetInt("CBaseF3Sec2", 1);
    EnterGameMain(w, [](GameManager& gm) { gm.UnionFaction = true; });
    SaveManager::Instance->ClearSavedBases();
    // Clearing writes 0 and does not remove the key; the default of -1 tells the two apart.
    // UBaseF0Sec1 was never set above, so its 0 shows that unused numbers are written as well.
    EXPECT_EQ(Prefs::GetInt("UBaseF3Sec2", -1), 0);
    EXPECT_EQ(Prefs::GetInt("UBaseR15Sec15", -1), 0);
    EXPECT_EQ(Prefs::GetInt("UBaseF0Sec1", -1), 0);
    EXPECT_EQ(Prefs::GetInt("CBaseF3Sec2"), 1) << "the other side's strongholds stay";
    // 15 sectors by 16 numbers by 2 lists (UBaseF and UBaseR) make 480. A key written outside
    // those ranges would push the count over.
    int zeros = 0;
    for (const std::string& key : Prefs::Keys())
        zeros += key.starts_with("UBase") && Prefs::GetInt(key, -1) == 0;
    EXPECT_EQ(zeros, 480) << "sectors 1 to 15, numbers 0 to 15, both lists";
}

// The writer's own keys go, the shared nation keys (cities, plots, fields) with the Soviet slot;
// what the writer never writes stays, whatever its name.
TEST(Save, DeletingASaveRemovesTheWholeSideAndKeepsSettingsAndHallOfFame) {
    TestWorld w = TestWorld::Empty();
    for (const char* key : {"GameSavedUSA", "UXp", "UBaseF3Sec2", "USavedBuildCount", "UBuildPosX12", "USaber",
                            "UTankReg1PosZ", "UNE_NationEmbassyAllowed", "CityFaction3", "PlotIDx13z38",
                            "OilfieldPosX7", "WaterWellWaterfieldIDnr2", "GameSavedCSA", "CXp", "CSAveTime", "CSAber",
                            "Language", "QualityLevel", "TotalKills", "LastFaction", "UStartSector2"})
        Prefs::SetInt(key, 1);

    // True picks the Soviet slot. UStartSector2 outlives it, so a leading U alone must not be
    // enough to remove a key.
    SaveManager::DeleteSave(true);
    for (const char* gone : {"GameSavedUSA", "UXp", "UBaseF3Sec2", "USavedBuildCount", "UBuildPosX12", "USaber",
                             "UTankReg1PosZ", "UNE_NationEmbassyAllowed", "CityFaction3", "PlotIDx13z38",
                             "OilfieldPosX7", "WaterWellWaterfieldIDnr2"})
        EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
    for (const char* kept : {"GameSavedCSA", "CXp", "CSAveTime", "Language", "TotalKills", "UStartSector2"})
        EXPECT_TRUE(Prefs::HasKey(kept)) << kept;

    // Only the Finnish slot is left by now. TotalKills carries no side, so it stays even when both
    // saves are gone.
    SaveManager::DeleteAllSaves();
    for (const char* gone : {"GameSavedCSA", "CXp", "CSAveTime", "CSAber"}) EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
    for (const char* kept : {"Language", "QualityLevel", "TotalKills", "LastFaction"})
        EXPECT_TRUE(Prefs::HasKey(kept)) << kept;
}

TEST_F(SaveFileTest, TheKnockOutsSaveIsInTheFileTheMomentItIsMade) {
    const std::string path = (Dir / "prefs.sqlite").string();
    TestWorld w = TestWorld::Empty();
    // The file is opened before the scene is entered. Without it the reads below would find
    // nothing for the wrong reason, hence the assert.
    ASSERT_TRUE(Prefs::Open(path));
    EnterGameMain(w, [](GameManager& gm) {
        gm.UnionFaction = true;
        gm.GameMode = 0;
        gm.MissionCurrent = 3;
    });
    w.Seconds(1);
    PlayerStats& stats = *PlayerStats::Instance;
    stats.Health = 0;
    stats.HealthUpdate();
    // The two waits bracket the moment he gets up: nothing is stored 4.8 s after the knock-out,
    // and the save is there at 5.2 s.
    w.Seconds(4.8);
    EXPECT_EQ(OnDisk(path, "GameSavedUSA"), std::nullopt) << "nothing is saved while he lies there";
    w.Seconds(0.4);
    ASSERT_FALSE(stats.PlayerIsDead);
    EXPECT_EQ(Line(w, "QuickTextDisplay"), "Saving...");
    // No flush is called here. The second connection sees only what is committed, so the save
    // itself must have reached the file.
    EXPECT_EQ(OnDisk(path, "GameSavedUSA"), 1);
    EXPECT_EQ(OnDisk(path, "UMissionCurrent"), 3);
    EXPECT_EQ(OnDisk(path, "TotalDeaths"), Prefs::GetInt("TotalDeaths"));
    EXPECT_EQ(Prefs::Unsaved(), "");
}

TEST_F(SaveFileTest, ASaveTheFileRefusesTellsThePlayer) {
    // A plain file in a folder's place makes the path impossible for any user, which taking away
    // permissions would not do for root.
    std::ofstream(Dir / "file") << "x";                       // stands where the folder would be
    TestWorld w = TestWorld::Empty();
    // Opening still succeeds with such a path; the refusal comes to light only when something is
    // saved.
    ASSERT_TRUE(Prefs::Open((Dir / "file" / "prefs.sqlite").string()));
    EnterGameMain(w, [](GameManager& gm) { gm.GameMode = 0; });
    w.Seconds(1);
    SaveManager::SaveGameToDisk();
    EXPECT_TRUE(w.Logged("prefs: cannot save"));
    EXPECT_TRUE(w.Logged("SaveManager: the campaign was not saved: ")) << "with the cause";
    EXPECT_EQ(Line(w, "QuickTextDisplay"), "The game could not be saved to the disk!") << "and never \"Saving...\"";
    EXPECT_NE(Prefs::Unsaved().find("file/prefs.sqlite"), std::string::npos) << "and the run's end says so";
}

} // namespace
