// The winter battle of the generated battlefield as a player meets it, by taps from the first
// scene: his save's first mission, in snow, from the main menu's load page; the reindeer he walks
// up to comes up to him, he shoots it with his rifle and guts it for its meat, and riflemen drop
// ahead of him every 30 s; and the field's pines, snowy in a winter mission, green in a summer one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/MusketToolControl.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/ReindeerControl.h"
#include "vehicles/ReindeerMotor.h"
#include "world/SpawnUnitsManager.h"

namespace {

Object* NearestReindeer(TestWorld& w) {
    Object* best = nullptr;
    float nearest = 1e9f;
    for (Object* o : w->Objects()) {
        if (o->Tag != "Reindeer") continue;
        if (!o->ActiveInHierarchy()) continue;
        const float d = walk_to::Level(o->GetTransform().Position(), walk_to::PlayerAt());
        if (d < nearest) {
            nearest = d;
            best = o;
        }
    }
    return best;
}

// A Finnish infantryman's save at the given mission, resumed from the main menu's load page.
void EnterSavedMission(TestWorld& w, int mission) {
    Prefs::SetInt("GameSavedCSA", 1);
    Prefs::SetInt("CMissionCurrent", mission);
    Prefs::SetInt("CArmyBranchType", 1);
    w->StartIn("StartMenu");
    w.Frames(1);
    ui::Click(w.Find("LoadGameButton"));
    ui::Click(w.Find("SavedCSAGameName"));
    w.Frames(2);
    ASSERT_EQ(w->ActiveScene()->Name, "SandboxMain");
}

// One battlefield scene serves every mission: a mission in snow plants the game state's snowy
// pines and tall pines, one on the steppe or the grassland its green ones; the birches stay.
TEST(WinterSandboxRoad, AMissionInSnowPlantsSnowyPinesAndASummerOneGreenPines) {
    const struct {
        int Mission;
        bool Snow;
    } cases[] = {{0, true}, {4, true}, {5, false}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mission);
        TestWorld w = TestWorld::Empty();
        ASSERT_NO_FATAL_FAILURE(EnterSavedMission(w, c.Mission));
        const GameManager& game = *GameManager::Instance;
        ASSERT_EQ(game.Winter, c.Snow);
        const TerrainData& ground = w.Find("Terrain").GetComponent<Terrain>()->Data();
        ASSERT_EQ(ground.TreePrototypes().size(), 3u);
        EXPECT_EQ(ground.TreePrototypes()[0].Template.Name, (c.Snow ? game.PineTreeSnow : game.PineTreeGreen).Name);
        EXPECT_EQ(ground.TreePrototypes()[1].Template.Name, (c.Snow ? game.PineTreeTallSnow : game.PineTreeTallGreen).Name);
        EXPECT_EQ(ground.TreePrototypes()[2].Template.Name, "Birch");
        int pines = 0;
        for (const TreeInstance& tree : ground.TreeInstances()) pines += tree.PrototypeIndex <= 1;
        EXPECT_GT(pines, 100) << "the pines are planted";
    }
}

TEST(WinterSandboxRoad, AReindeerComesUpToHimIsShotAndGuttedAndRiflemenDropEveryThirtySeconds) {
    TestWorld w = TestWorld::Empty({.Seed = 1});
    // The first mission is fought in snow.
    ASSERT_NO_FATAL_FAILURE(EnterSavedMission(w, 0));
    ASSERT_TRUE(GameManager::Instance->Winter);
    w.Seconds(1);
    const SpawnUnitsManager& spawner = *SpawnUnitsManager::Instance;
    EXPECT_TRUE(spawner.SpawnedUnits.empty());

    // To the nearest reindeer, and it comes up to him.
    Object* deer = NearestReindeer(w);
    ASSERT_TRUE(deer) << "the winter field has reindeer";
    ASSERT_TRUE(WalkUpTo(w, *deer, 6.f));
    ReindeerMotor& motor = *deer->GetComponent<ReindeerMotor>();
    bool cameUp = false;
    for (int i = 0; i < 300 && !cameUp; ++i) {
        w.Seconds(0.1);
        cameUp = motor.Opmode == 1 && walk_to::Level(deer->GetTransform().Position(), walk_to::PlayerAt()) < 4.5f;
    }
    EXPECT_TRUE(cameUp) << "it walked up to him";

    // He takes his rifle and shoots it until it falls: each time he waits for the bolt (or reloads
    // by the button when it offers itself), aims at the middle of its body by the right stick and
    // fires by the button.
    ui::Click(w.Find("ToolButton"));
    w.Frames(1);
    ui::Click(w.Find("MusketRifleMenuButton"));
    w.Frames(1);
    ReindeerControl& sheet = *deer->GetComponent<ReindeerControl>();
    const MusketToolControl& rifle = *MusketToolControl::Instance;
    int shots = 0;
    for (; shots < 4 && !sheet.Dead; ++shots) {
        // A wounded deer may wander off: he closes in again before the next shot.
        if (walk_to::Level(deer->GetTransform().Position(), walk_to::PlayerAt()) > 6.f) {
            ASSERT_TRUE(WalkUpTo(w, *deer, 6.f));
        }
        for (int i = 0; i < 40 && !rifle.ReadyToFire && !w.Find("MusketReloadButton").ActiveInHierarchy(); ++i) w.Seconds(0.1);
        if (w.Find("MusketReloadButton").ActiveInHierarchy()) ui::Click(w.Find("MusketReloadButton"));
        for (int i = 0; i < 120 && !rifle.ReadyToFire; ++i) w.Seconds(0.1);
        ASSERT_TRUE(rifle.ReadyToFire);
        ASSERT_NO_FATAL_FAILURE(AimAt(w, deer->GetTransform().Position() + Vector3(0.f, 0.55f, 0.f)));
        const float hp = sheet.HP;
        ASSERT_TRUE(w.Find("MusketFireButton").ActiveInHierarchy());
        ui::Click(w.Find("MusketFireButton"));
        w.Seconds(0.1);
        EXPECT_EQ(sheet.HP, hp - 50.f) << "shot " << shots << " went home";
        if (shots == 0) {
            EXPECT_GE(sheet.HP, 35.f) << "one hit leaves it standing";
            EXPECT_LE(sheet.HP, 50.f);
        }
    }
    ASSERT_TRUE(sheet.Dead) << "two hits kill it";
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(deer->Tag, "Corpse");

    // He stands at the body: its meat comes at the switch's next check, with a little warmth. The
    // body lies still, and taking its meat removes it, maybe before he is quite there.
    const float meatBefore = ResManager::Instance->Meat;
    const float warmthBefore = PlayerMotor::Instance->PlayerTemperatureFactor;
    const Vector3 body = deer->GetTransform().Position();
    WalkTo(w, body, [&] { return ResManager::Instance->Meat != meatBefore || walk_to::Level(body, walk_to::PlayerAt()) <= 2.f; });
    for (int i = 0; i < 65 && ResManager::Instance->Meat == meatBefore; ++i) w.Seconds(0.1);
    const float gained = ResManager::Instance->Meat - meatBefore;
    EXPECT_GE(gained, 3.f);
    EXPECT_LE(gained, 5.f);
    EXPECT_EQ(w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value, "Meat: " + std::to_string(static_cast<int>(gained)));
    EXPECT_GT(PlayerMotor::Instance->PlayerTemperatureFactor, warmthBefore);

    // Riflemen keep dropping ahead of him, a group each 30 s.
    const size_t before = spawner.SpawnedUnits.size();
    EXPECT_GT(before, 0u) << "groups came while he walked";
    w.Seconds(30);
    EXPECT_GT(spawner.SpawnedUnits.size(), before);
}

} // namespace
