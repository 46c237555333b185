// The battle scene's start-up: the slow, weightless settling moment, the new game's start place,
// the resumed save and the winter flag.
#include <gtest/gtest.h>

#include "camp/BuildManager.h"
#include "camp/BuildManagerDefense.h"
#include "frame/GameManager.h"
#include "frame/StartManager.h"
#include "frame/TimeManager.h"
#include "frame/game_main.h"
#include "government/NationManager.h"
#include "persistence/LoadManager.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace {

// Compares axis by axis within 1e-4, so float rounding in a placed position does not fail the
// test, and a failure shows which axis is off.
void ExpectAt(Object& o, Vector3 where) {
    const Vector3 p = o.GetTransform().Position();
    EXPECT_NEAR(p.x, where.x, 1e-4f);
    EXPECT_NEAR(p.y, where.y, 1e-4f);
    EXPECT_NEAR(p.z, where.z, 1e-4f);
}

TEST(StartUp, TimeRunsAtATenthAndGravityIsOffForTheFirstFifthOfASecondOfGameTime) {
    auto w = TestWorld::Load("GameMain");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    EXPECT_EQ(Physics::Gravity(), Vector3(0.f));
    w.Seconds(0.19);                               // nearly two seconds of frames at a tenth
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    EXPECT_EQ(Physics::Gravity(), Vector3(0.f));
    // Game time now totals 0.21, just past the fifth of a second. With the checks at 0.19 this
    // pins the switch between the two, and both time scale and gravity must have changed by then.
    w.Seconds(0.02);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
    EXPECT_EQ(Physics::Gravity(), Vector3(0.f, -9.81f, 0.f));
}

TEST(StartUp, ANewGamePutsThePlayerAtTheHospitalOfItsStartYear) {
    struct Case {
        int StartYear;
        const char* Spot;
        bool NationEmptied;
    };
    // 1968 is the edge case: it still counts as an early start, with the same spot and emptied
    // nation as 1966. Only 1969 goes to the other spot and keeps its people.
    for (const Case& c : {Case{1969, "QuelmiraCityRespawnPos", false}, Case{1966, "GaramantesRespawnPos", true},
                          Case{1968, "GaramantesRespawnPos", true}}) {
        SCOPED_TRACE(c.StartYear);
        TestWorld w = TestWorld::Empty();
        // Planted before the scene loads, so the checks below can tell the count held in memory
        // (0) from the stored one (14).
        Prefs::SetInt("USavedBuildCount", 14);
        EnterGameMain(w, [&](GameManager& gm) {
            gm.StartYear = c.StartYear;
            gm.UnionFaction = true;
        });
        ExpectAt(w.Find("Player"), w.Find(c.Spot).GetTransform().Position());
        // The new campaign numbers its structures from 0; the stored save stays whole until the
        // campaign's first save replaces it.
        ASSERT_NE(BuildManagerDefense::Instance, nullptr);
        EXPECT_EQ(BuildManagerDefense::Instance->SavedBuildCount, 0) << "no structure of an earlier campaign comes back";
        EXPECT_EQ(Prefs::GetInt("USavedBuildCount", -1), 14);

        NationManager* nation = NationManager::Instance;
        ASSERT_NE(nation, nullptr);
        const float population = nation->PopulationTotal;
        // A nation already at 0 would let the emptied cases pass without anything having happened.
        ASSERT_GT(population, 0.f);
        // The population must still be whole at 0.45 seconds and settled by 0.55, so the emptying
        // has to fall between the two checks.
        w.Seconds(0.45);
        EXPECT_EQ(nation->PopulationTotal, population);
        w.Seconds(0.1);
        EXPECT_EQ(nation->PopulationTotal, c.NationEmptied ? 0.f : population);
        // The year takes one of two values, not the start year itself: a 1968 start is expected to
        // read 1966.
        EXPECT_EQ(TimeManager::Instance->YearQuelmira, c.StartYear > 1968 ? 1969 : 1966);
    }
}

TEST(StartUp, ANewSandboxGameLeavesTheCampaignSavesBuildsAlone) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("USavedBuildCount", 14);
    EnterGameMain(w, [](GameManager& gm) {
        gm.GameMode = 1;
        gm.UnionFaction = true;
    });
    EXPECT_EQ(Prefs::GetInt("USavedBuildCount"), 14);
}

TEST(StartUp, APlayerPlacedByTheSceneStaysAndTheNationKeepsItsPeopleButTheYearIsStillTheEarlyOne) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("CSavedBuildCount", 3);
    w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/frame/scene_placed_player.json"));
    EXPECT_EQ(TimeManager::Instance->YearQuelmira, 1966);
    // Well past the half second or so in which an early start empties the nation in the test
    // above, so the 500 people left show that it did not happen here.
    w.Seconds(1);
    ExpectAt(w.Find("Player"), {5, 1, 5});
    EXPECT_EQ(NationManager::Instance->PopulationTotal, 500.f);
    if (BuildManager::Instance) { EXPECT_EQ(BuildManager::Instance->SavedBuildCount, 0) << "a new Finnish game counts from 0"; }
    EXPECT_EQ(Prefs::GetInt("CSavedBuildCount", -1), 3) << "the stored save stays until the first save replaces it";
}

TEST(StartUp, AResumedSaveLeavesThePlayerAtHisSavedPlaceKeepsTheBuildsAndRestoresTheSidesSave) {
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet save" : "Finnish save");
        // Most keys of a save carry the side's letter. The saved-game marks have whole names of
        // their own, and TotalKills has no prefix in either pass.
        const std::string side = soviet ? "U" : "C";
        TestWorld w = TestWorld::Empty();
        Prefs::SetInt(soviet ? "GameSavedUSA" : "GameSavedCSA", 1);
        Prefs::SetInt(side + "SavedBuildCount", 6);
        Prefs::SetInt(side + "Mode", 3);
        Prefs::SetInt(side + "ArmyBranchType", 5);
        Prefs::SetInt(side + "GameHours", 17);
        Prefs::SetInt("TotalKills", 88);
        Prefs::SetFloat(side + "PlayerPosX", 40.f);
        Prefs::SetFloat(side + "PlayerPosY", 2.f);
        Prefs::SetFloat(side + "PlayerPosZ", -25.f);
        EnterGameMain(w, [&](GameManager& gm) {
            gm.UnionFaction = soviet;
            // Starts away from the saved 3, so the later check passes only if the mode came from
            // the save.
            gm.Mode = 0;
            LoadManager::Instance->LoadingGame = true;
        });
        ExpectAt(w.Find("Player"), {40, 2, -25});
        EXPECT_EQ(Prefs::GetInt(side + "SavedBuildCount"), 6);
        GameManager& gm = *GameManager::Instance;
        EXPECT_EQ(gm.Mode, 3);
        EXPECT_EQ(gm.ArmyBranchType, 5);
        EXPECT_EQ(gm.TotalKills, 88);
        EXPECT_EQ(TimeManager::Instance->GameHours, 17);
        // Cleared at the end of each pass, so the resume flag is not left set when the next side's
        // world is built.
        LoadManager::Instance->LoadingGame = false;
    }
}

TEST(StartUp, TheWinterFlagFollowsTheMissionsOrTheSandboxsTerrain) {
    struct Case {
        int GameMode;
        int TerrainType;
        bool Winter;
    };
    for (const Case& c : {Case{0, 1, true}, Case{0, 2, false}, Case{0, 3, false}, Case{1, 1, true}, Case{1, 2, false},
                          Case{1, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "game mode " << c.GameMode << ", terrain " << c.TerrainType);
        // The sandbox type is set to 2 when the game state's scene starts, so the choice comes after.
        TestWorld w = EnterGameMain([&](GameManager& gm) {
            gm.GameMode = c.GameMode;
            // Starts as the opposite of the expected value, so a start-up that never touches the
            // flag fails every case.
            gm.Winter = !c.Winter;
            gm.MissionCurrent = 1;
            // MissionCurrent 1 picks the middle entry, counting from 0. Its neighbours are 3,
            // which is not winter, so with terrain 1 a read one place off would give false and
            // fail.
            gm.MissionTerrainType = {3, c.TerrainType, 3};
            gm.SandboxTerrainType = c.TerrainType;
        });
        EXPECT_EQ(GameManager::Instance->Winter, c.Winter);
    }
    TestWorld w = EnterGameMain([](GameManager& gm) {
        gm.GameMode = 2;
        gm.Winter = true;
    });
    EXPECT_TRUE(GameManager::Instance->Winter) << "another game mode keeps the flag";
}

TEST(StartUp, ACampaignWonPastItsLastMissionPlaysOnInTheLastMissionsSeason) {
    TestWorld w = EnterGameMain([](GameManager& gm) {
        gm.GameMode = 0;
        gm.Winter = false;
        // One past the end: the three missions have indexes 0 to 2, so 3 must fall back to the
        // last entry, terrain 1. That is the only winter one in the list, and Winter starts false,
        // so true can only come from that entry.
        gm.MissionCurrent = 3;
        gm.MissionTerrainType = {3, 3, 1};
    });
    EXPECT_TRUE(GameManager::Instance->Winter);
}

} // namespace
