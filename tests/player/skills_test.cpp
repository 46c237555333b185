// The player's skill sheet: the rank that experience earns, the kill reward, the 10 s cap and the
// treachery that lasts 30 s and never reaches a save, the next scene or the next game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "persistence/SaveManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "support/TestWorld.h"

namespace {

// The choices are applied between the two loads, to the GameManager that the boot scene brings up,
// so they are already in place when the battle scene starts. An empty function, the default,
// leaves that GameManager as booted.
TestWorld EnterBattle(const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/player/skills_boot.json"));
        if (choose) choose(*GameManager::Instance);
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/player/skills_battle.json"));
    } catch (const DataError& e) {
        // A scene that cannot be loaded is recorded as a failure without ending the test, because
        // a function that returns a value cannot use the fatal gtest macros. The world is still
        // returned, however far the loading got.
        ADD_FAILURE() << "entering the battle failed: " << e.what();
    }
    return w;
}

std::string Line1(TestWorld& w) { return w.Find("QuickTextDisplay").GetComponent<Text>()->Value; }

// Brings the experience to each value in turn, each time through a reward that runs the rank check.
void ReachXp(SkillManager& skills, const std::vector<float>& steps) {
    for (float xp : steps) {
        // The reward itself adds 50, so the start is set 50 lower: for 150 the experience goes to
        // 100 and the reward lifts it to 150 before the rank is checked. For the step of 10 it
        // starts at -40.
        skills.Xp = xp - 50.f;
        skills.HighRankOfficerMusketSkillGainDelayed();
    }
}

TEST(Skills, TheRankFollowsTheExperienceBandsAtTheRankCheck) {
    struct Case {
        std::vector<float> Xp;
        int Rank;
    };
    // A row with two values checks the rank twice, so its first value sets the rank that the
    // second may keep: 2400 gives rank 6, and 5000, which matches no band, leaves it there. Alone,
    // 5000 leaves the rank at 0.
    const Case cases[] = {
        {{50}, 1},
        {{149}, 1},
        {{150}, 2},
        {{4799}, 6},
        {{2400, 5000}, 6},             // no band from 4800: the last rank holds
        {{5000}, 0},                   // ... and none was found yet
        {{9600}, 7},
        {{19200}, 8},
        {{19200, 38400}, 8},
        {{600, 10}, 4},                // below 50 the rank stays
    };
    TestWorld w = EnterBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE("xp " + std::to_string(c.Xp.back()) + " after " + std::to_string(c.Xp.size() - 1) + " checks");
        SkillManager& skills = *SkillManager::Instance;
        // One world serves all the cases, so the rank left by the case before must be cleared. The
        // experience needs no reset, since ReachXp overwrites it.
        skills.Rank = 0;
        skills.NewRank = 0;
        skills.RankName = "Corporal";
        ReachXp(skills, c.Xp);
        EXPECT_EQ(skills.Rank, c.Rank);
        EXPECT_EQ(skills.RankName, c.Rank == 0 ? "Corporal" : "") << "a change blanks the rank name";
    }
}

TEST(Skills, AKillPaysTenExperienceASecondLaterAndReputationWhenNoSkillDrawWins) {
    TestWorld w = EnterBattle();
    SkillManager& skills = *SkillManager::Instance;
    // With a fraction of 0 no skill draw can win, which sends the gain to Reputation. The gain of
    // 2 is then found there in full, while the three skills stay at 0.
    skills.SkillGainFraction = 0.f;
    skills.SkillGain = 2.f;
    skills.MusketSkillGain();
    w.Seconds(0.9);
    EXPECT_EQ(skills.Xp, 0.f);
    w.Seconds(0.2);
    EXPECT_EQ(skills.Xp, 10.f);
    EXPECT_EQ(skills.Reputation, 2.f);
    EXPECT_EQ(skills.Musket + skills.Aim + skills.Patriotism, 0.f);
    EXPECT_EQ(Line1(w), "Reputation+");
}

TEST(Skills, AFriendlyKillCostsStandingButNeverExperienceOrRank) {
    TestWorld w = EnterBattle();
    SkillManager& skills = *SkillManager::Instance;
    // 200 is past the 150 that earns rank 2, so a rank check run by this penalty would show as a
    // change from rank 0.
    skills.Xp = 200.f;
    skills.MusketNegativeSkillGain();
    w.Seconds(1.1);
    EXPECT_EQ(skills.Xp, 200.f);
    EXPECT_EQ(skills.Rank, 0);
    // The sum is tested, so it does not matter which of the two loses the point.
    EXPECT_EQ(skills.Reputation + skills.Patriotism, -1.f);
}

TEST(Skills, EveryTenSecondsTheCombatSkillsAreCapped) {
    TestWorld w = EnterBattle();
    SkillManager& skills = *SkillManager::Instance;
    skills.Musket = 130.f;
    skills.Leadership = 101.f;
    skills.Sharpshooter = 150.f;
    // The waits fall on both sides of the check at 10 s: at 9.9 s the 130 still stands, at 10.1 s
    // it is cut to 100.
    w.Seconds(9.9);
    EXPECT_EQ(skills.Musket, 130.f);
    w.Seconds(0.2);
    EXPECT_EQ(skills.Musket, 100.f);
    EXPECT_EQ(skills.Leadership, 100.f);
    EXPECT_EQ(skills.Sharpshooter, 150.f) << "not a capped skill";
}

TEST(Skills, PatriotismBelowMinusTwoMakesHimATraitorForThirtySeconds) {
    TestWorld w = EnterBattle([](GameManager& gm) { gm.UnionFaction = true; });
    GameManager& gm = *GameManager::Instance;
    SkillManager& skills = *SkillManager::Instance;
    skills.Patriotism = -2.f;
    w.Seconds(10.1);
    EXPECT_FALSE(gm.PlayerIsTraitor) << "exactly -2 is still loyal";
    EXPECT_EQ(skills.Patriotism, -2.f);

    skills.Patriotism = -2.01f;
    // The clock goes from 10.1 to 20.1 s, past the second check, which finds -2.01 and turns him.
    w.Seconds(10);
    EXPECT_TRUE(gm.PlayerIsTraitor);
    EXPECT_FALSE(gm.UnionFaction);
    // Patriotism starts again from 0, so the checks that follow during the treachery do not find
    // him below -2 again.
    EXPECT_EQ(skills.Patriotism, 0.f);
    EXPECT_EQ(w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value, "Traitor!");
    // He turned at about 20 s, so the change back is due at about 50 s: this wait ends at 49.6 s
    // and the next at 50.6 s.
    w.Seconds(29.5);
    EXPECT_TRUE(gm.PlayerIsTraitor);
    w.Seconds(1);
    EXPECT_FALSE(gm.PlayerIsTraitor);
    EXPECT_TRUE(gm.UnionFaction);
}

TEST(Skills, AKnockOutEndsTheTreacheryAtOnceAndTheChangeBackLeavesHisSide) {
    TestWorld w = EnterBattle([](GameManager& gm) { gm.UnionFaction = false; });
    GameManager& gm = *GameManager::Instance;
    SkillManager::Instance->Patriotism = -5.f;
    w.Seconds(10.1);
    ASSERT_TRUE(gm.PlayerIsTraitor);
    ASSERT_TRUE(gm.UnionFaction);

    // The knock-out is made by hand, and no time passes before the flags are read, so HealthUpdate
    // itself has to give him his side back.
    PlayerStats::Instance->Health = 0;
    PlayerStats::Instance->HealthUpdate();
    EXPECT_FALSE(gm.PlayerIsTraitor);
    EXPECT_FALSE(gm.UnionFaction);
    // This runs past the end of the 30 s. A change-back that swapped sides without looking at the
    // traitor flag would put him on the other side here.
    w.Seconds(31);
    EXPECT_FALSE(gm.UnionFaction) << "the pending change-back finds no traitor";
}

TEST(Skills, ASaveDuringTheTreacheryWritesHisOwnSidesSlot) {
    TestWorld w = EnterBattle([](GameManager& gm) {
        gm.UnionFaction = true;
        gm.Mode = 2;
    });
    GameManager& gm = *GameManager::Instance;
    SkillManager::Instance->Patriotism = -3.f;
    // He turns at the 10 s check, so the save comes about 5 s into the treachery, with the side
    // flag still reversed.
    w.Seconds(15);
    ASSERT_FALSE(gm.UnionFaction) << "fighting for the other side";

    SaveManager::Instance->SaveGame();
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);
    EXPECT_EQ(Prefs::GetInt("UMode"), 2);
    EXPECT_FALSE(Prefs::HasKey("GameSavedCSA"));
    EXPECT_FALSE(Prefs::HasKey("CMode"));
    // Saving also ends the treachery, and the next 30 s run past the time of the planned
    // change-back to show that his side is not swapped a second time.
    EXPECT_TRUE(gm.UnionFaction);
    EXPECT_FALSE(gm.PlayerIsTraitor);
    w.Seconds(30);
    EXPECT_TRUE(gm.UnionFaction);
}

TEST(Skills, LeavingTheSceneOrStartingAnotherGameEndsTheTreachery) {
    TestWorld w = EnterBattle([](GameManager& gm) { gm.UnionFaction = true; });
    GameManager& gm = *GameManager::Instance;
    SkillManager::Instance->Patriotism = -3.f;
    w.Seconds(10.1);
    ASSERT_TRUE(gm.PlayerIsTraitor);
    // The GameManager outlives the scene change, so the same reference is read afterwards, but the
    // SkillManager is gone. The side must therefore be restored as the scene is left, not by a
    // later timer.
    w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/player/skills_elsewhere.json"));
    EXPECT_EQ(SkillManager::Instance, nullptr);
    EXPECT_FALSE(gm.PlayerIsTraitor);
    EXPECT_TRUE(gm.UnionFaction);

    // A traitor's flags that reach the menu some other way do not reach the next game.
    gm.PlayerIsTraitor = true;
    gm.UnionFaction = false;
    gm.ResetPerGame();
    EXPECT_FALSE(gm.PlayerIsTraitor);
    EXPECT_TRUE(gm.UnionFaction);
}

} // namespace
