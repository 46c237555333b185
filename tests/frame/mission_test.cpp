// The campaign's missions on the generated battlefield: the current mission's battlefield handed to
// the game state by the player's side before anything starts, the briefing shown for two seconds,
// the sandbox left alone, the end of the chain, and the game's own chain against the game state.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "frame/GameManager.h"
#include "frame/MissionManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace {

// The kept objects of the first scene, settled by a frame as the splash leaves them; then the
// choices the menus make; then the battle scene.
TestWorld EnterBattle(const char* fixture, const std::function<void(GameManager&)>& choose) {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w.Frames(1);
        choose(*GameManager::Instance);
        w->LoadSceneNow(TestWorld::SourcePath(fixture));
    } catch (const DataError& e) {
        ADD_FAILURE() << e.what();
    }
    return w;
}

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }
bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

using Forces = std::array<int, 10>;     // Finnish soldiers .. aircraft, then Soviet soldiers .. aircraft

Forces ForcesOf(const GameManager& gm) {
    return {gm.SandboxSoldiersFin, gm.SandboxArtilleryFin, gm.SandboxTanksFin, gm.SandboxVehiclesFin,
            gm.SandboxAirplanesFin, gm.SandboxSoldiersRUS, gm.SandboxArtilleryRUS, gm.SandboxTanksRUS,
            gm.SandboxVehiclesRUS, gm.SandboxAirplanesRUS};
}

Forces All(int value) {
    Forces f;
    f.fill(value);
    return f;
}

void SetForces(GameManager& gm, int value) {
    for (int* f : {&gm.SandboxSoldiersFin, &gm.SandboxArtilleryFin, &gm.SandboxTanksFin, &gm.SandboxVehiclesFin,
                   &gm.SandboxAirplanesFin, &gm.SandboxSoldiersRUS, &gm.SandboxArtilleryRUS, &gm.SandboxTanksRUS,
                   &gm.SandboxVehiclesRUS, &gm.SandboxAirplanesRUS})
        *f = value;
}

TEST(Missions, ACampaignBattleTakesTheMissionOfItsSideBeforeAnythingStartsAndBriefsForTwoSeconds) {
    struct Case {
        bool Soviet;
        Forces Expected;
        const char* Briefing;
    };
    const Case cases[] = {
        {true, {21, 22, 23, 24, 25, 26, 27, 28, 29, 20}, "Take the bridge.\nOleg Sidorov, Major General."},
        {false, {41, 42, 43, 44, 45, 46, 47, 48, 49, 40}, "Take the bridge.\nJussi Korhonen, Major General."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Soviet ? "Soviet side" : "Finnish side");
        TestWorld w = EnterBattle("tests/scenes/frame/mission_chain.json", [&](GameManager& gm) {
            gm.GameMode = 0;
            gm.MissionCurrent = 1;
            gm.UnionFaction = c.Soviet;
        });
        const GameManager& gm = *GameManager::Instance;
        // Nothing of the scene has started yet: the terrain and the spawners will find these.
        EXPECT_EQ(ForcesOf(gm), c.Expected);
        EXPECT_FLOAT_EQ(gm.SandboxTerrainWater, 1.5f);
        EXPECT_FLOAT_EQ(gm.SandboxTerrainHills, 3.5f);
        EXPECT_FLOAT_EQ(gm.SandboxTerrainTrees, 3.f);
        EXPECT_EQ(TextOf(w, "MissionRegionMonthYear"), "River Bend, May 1941.");

        w.Frames(1);
        EXPECT_EQ(TextOf(w, "MissionText"), c.Briefing);
        EXPECT_TRUE(Shown(w, "MissionManagerUI"));
        w.Seconds(1.9);
        EXPECT_TRUE(Shown(w, "MissionManagerUI"));
        w.Seconds(0.2);
        EXPECT_FALSE(Shown(w, "MissionManagerUI"));
    }
}

TEST(Missions, ASandboxBattleKeepsTheMenusBattlefieldAndShowsNoBriefing) {
    TestWorld w = EnterBattle("tests/scenes/frame/mission_chain.json", [](GameManager& gm) {
        gm.GameMode = 1;
        gm.MissionCurrent = 0;
        SetForces(gm, 7);
        gm.SandboxTerrainWater = 4.f;
    });
    w.Frames(1);
    EXPECT_EQ(ForcesOf(*GameManager::Instance), All(7));
    EXPECT_FLOAT_EQ(GameManager::Instance->SandboxTerrainWater, 4.f);
    EXPECT_EQ(TextOf(w, "MissionRegionMonthYear"), "");
    w.Seconds(3);
    EXPECT_FALSE(Shown(w, "MissionManagerUI"));
}

// After the last mission the battle goes on as the game state has it, and the player is told the
// chain has run out rather than being shown a briefing that does not exist.
TEST(Missions, PastTheLastMissionTheBattlefieldStaysAndThePlayerIsToldTheCampaignIsOver) {
    TestWorld w = EnterBattle("tests/scenes/frame/mission_chain.json", [](GameManager& gm) {
        gm.GameMode = 0;
        gm.MissionCurrent = 2;
        SetForces(gm, 5);
    });
    w.Frames(1);
    EXPECT_EQ(ForcesOf(*GameManager::Instance), All(5));
    EXPECT_TRUE(w.Logged("the campaign has no mission 2"));
    EXPECT_EQ(TextOf(w, "QuickTextDisplay"), "The campaign is over: there are no further orders.");
    EXPECT_EQ(TextOf(w, "MissionText"), "");
    EXPECT_FALSE(Shown(w, "MissionManagerUI"));

    // The result screen moving on from the last mission meets the same end.
    MissionManager::Instance->NewMission(3);
    EXPECT_EQ(ForcesOf(*GameManager::Instance), All(5));
    EXPECT_FALSE(Shown(w, "MissionManagerUI"));
}

// Every mission the game state has a terrain type for is in every list of the chain, and the
// chain holds no mission the battle start-up could not give a terrain type.
TEST(Missions, TheGamesChainHasOneMissionForEachTerrainTypeOfTheGameState) {
    TestWorld w = EnterBattle("data/scenes/frame/missions.json", [](GameManager& gm) { gm.GameMode = 1; });
    MissionManager* missions = MissionManager::Instance;
    ASSERT_NE(missions, nullptr);
    GameManager& gm = *GameManager::Instance;
    const int count = static_cast<int>(gm.MissionTerrainType.size());
    ASSERT_GE(count, 8);
    for (bool soviet : {true, false}) {
        gm.UnionFaction = soviet;
        for (int n = 0; n < count; ++n) {
            SCOPED_TRACE(n);
            SetForces(gm, -1);
            missions->NewMission(n);
            missions->DisplayNewMission(n);
            for (int f : ForcesOf(gm)) EXPECT_GE(f, 0);
            EXPECT_GE(gm.SandboxTerrainWater, 0.f);
            EXPECT_LE(gm.SandboxTerrainWater, 4.f);
            EXPECT_NE(TextOf(w, "MissionText").find(", Major General."), std::string::npos);
        }
    }
    EXPECT_FALSE(w.Logged("the campaign has no mission"));
    missions->NewMission(count);
    EXPECT_TRUE(w.Logged("the campaign has no mission " + std::to_string(count)));
}

} // namespace
