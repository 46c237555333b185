// A campaign save is never half-written: a run killed at any moment of its saves leaves the file
// holding one whole save, every slot key of the same save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "camp/BuildManagerDefense.h"
#include "camp/ResManager.h"
#include "government/NationalBankManager.h"
#include "persistence/SaveManager.h"
#include "persistence/campaign.h"
#include "platform/Prefs.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"

namespace {

namespace fs = std::filesystem;

// Save g holds g in every value below and g structure records, the last one at x = g.
void PlayGeneration(int g) {
    const float f = static_cast<float>(g);
    PlayerStats::Instance->Kills = g;
    PlayerStats::Instance->Deaths = g;
    SkillManager::Instance->Musket = f;
    ResManager::Instance->Wood = f;
    NationalBankManager::Instance->Dinars = f;
    BuildManagerDefense& defence = *BuildManagerDefense::Instance;
    // The three lists run in parallel, so each needs one entry per structure. A save moves them
    // into the store and empties them, so adding one each time gives save g exactly g records: for
    // g = 3 the last is UBuildPosX2 = 3.
    defence.BuildTypeNr.push_back(1);
    defence.BuildPos.push_back({f, 0.f, 0.f});
    defence.BuildRot.push_back({0.f, 0.f, 0.f});
}

TEST(CrashSafety, AKilledSaveLeavesEverySlotKeyOfOneWholeSave) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/crash_test.XXXXXX";
    // mkdtemp fills in the X characters in place, so pattern holds the real directory name from
    // here on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string path = (dir / "prefs.sqlite").string();
    // The fixed seed repeats the same delays on each execution; where in a save the kill lands
    // still depends on the machine.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> delayMs(5, 120);

    for (int run = 0; run < 5; ++run) {
        fs::remove(path);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must not return into gtest, or it would run the remaining tests a second time.
        // It loops until it is killed and leaves by _exit when its set-up fails.
        if (child == 0) {
            close(ready[0]);
            TestWorld w = TestWorld::Empty();
            if (!Prefs::Open(path)) _exit(2);
            EnterCampaign(w, "GameMainNew", true);
            w.Seconds(0.5);
            if (!BuildManagerDefense::Instance || !NationalBankManager::Instance) _exit(3);
            for (int g = 1;; ++g) {
                PlayGeneration(g);
                SaveManager::SaveGameToDisk();
                if (g == 1 && write(ready[1], "s", 1) != 1) _exit(4);
            }
        }
        // While the parent held the write end open, the read below would wait forever for a child
        // that died before its first save. With it closed, the read returns 0.
        close(ready[1]);
        char byte;
        const bool savedOnce = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaping comes before the assertions on the child and before the file is opened, so the
        // child is gone by the time its store is read.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(savedOnce) << "the saving run ended early, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving run ended by itself, status " << status;

        ASSERT_TRUE(Prefs::Open(path));
        // Which save was the last to land is not known beforehand, so the stored count names it
        // and the other keys are held against it. With 7 they must hold 7, UBuildPosX6 too, and
        // UBuildTypeNr7 must not exist.
        const int g = Prefs::GetInt("USavedBuildCount");
        ASSERT_GE(g, 1) << "run " << run;
        SCOPED_TRACE("run " + std::to_string(run) + ", save " + std::to_string(g));
        EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);
        EXPECT_EQ(Prefs::GetInt("UKills"), g);
        EXPECT_EQ(Prefs::GetInt("UDeaths"), g);
        EXPECT_FLOAT_EQ(Prefs::GetFloat("UMusket"), static_cast<float>(g));
        EXPECT_FLOAT_EQ(Prefs::GetFloat("UWood"), static_cast<float>(g));
        EXPECT_FLOAT_EQ(Prefs::GetFloat("UDinars"), static_cast<float>(g));
        EXPECT_FLOAT_EQ(Prefs::GetFloat("UBuildPosX" + std::to_string(g - 1)), static_cast<float>(g));
        EXPECT_FALSE(Prefs::HasKey("UBuildTypeNr" + std::to_string(g))) << "no record past the count";
        // Closed before the next fork, so the child does not inherit an open store.
        Prefs::Close();
    }
    fs::remove_all(dir);
}

} // namespace
