// Scene loads: single, additive and asynchronous, what survives them, and how a run starts.
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/World.h"
#include "platform/probes.h"
#include "support/TestWorld.h"

namespace {

TestWorld::Options Flow() { return {.DataDir = TestWorld::SourcePath("tests/scenes/flow")}; }

TEST(SceneFlow, ARunEnteredInASceneGetsOnlyTheKeptObjectsOfTheFirstScene) {
    auto w = TestWorld::Load("Battle", Flow());
    EXPECT_NE(w.TryFind("GameState"), nullptr);
    EXPECT_NE(w.TryFind("GameStateChild"), nullptr) << "a kept object keeps its children";
    EXPECT_EQ(w.TryFind("Splash"), nullptr);
    EXPECT_NE(w.TryFind("A"), nullptr);

    auto full = TestWorld::Load("First", Flow());
    EXPECT_NE(full.TryFind("Splash"), nullptr);
}

TEST(SceneFlow, KeptObjectsSurviveASingleLoadAndEverythingElseGoes) {
    Journal().clear();
    auto w = TestWorld::Load("Battle", Flow());
    Object& gm = w.Find("GameState");
    ObjectRef kept(&gm);
    ObjectRef gone(&w.Find("A"));
    w.Seconds(1);
    const double before = w->Now();
    ASSERT_TRUE(w->LoadScene("SectorA"));
    EXPECT_NE(w.TryFind("A"), nullptr) << "a load waits for the frame's load phase";
    w.Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_NE(w.TryFind("TerrainA"), nullptr);
    EXPECT_EQ(JournalCount("gm:create"), 1);
    EXPECT_EQ(JournalCount("a:destroy"), 1);
    EXPECT_GT(w->Now(), before) << "game time runs on across loads";
    EXPECT_EQ(w->ActiveScene()->Name, "SectorA");
}

TEST(SceneFlow, AdditiveScenesLoadAndUnloadByBuildIndex) {
    auto w = TestWorld::Load("Battle", Flow());
    ASSERT_TRUE(w->LoadScene(5, LoadMode::Additive));
    ASSERT_TRUE(w->LoadScene(6, LoadMode::Additive));
    w.Frames(1);
    EXPECT_NE(w.TryFind("TerrainA"), nullptr);
    EXPECT_NE(w.TryFind("TerrainB"), nullptr);
    EXPECT_NE(w.TryFind("A"), nullptr) << "an additive load keeps the scene it joins";
    ASSERT_TRUE(w->UnloadScene(5));
    w.Frames(1);
    EXPECT_EQ(w.TryFind("TerrainA"), nullptr);
    EXPECT_NE(w.TryFind("TerrainB"), nullptr);
    EXPECT_NE(w.TryFind("A"), nullptr);
    EXPECT_EQ(w->ActiveScene()->Name, "Battle");
}

TEST(SceneFlow, AnAsynchronousLoadRaisesItsDoneFlagWhenTheSceneIsIn) {
    auto w = TestWorld::Load("Battle", Flow());
    auto op = w->LoadSceneAsync("SectorB", LoadMode::Additive);
    EXPECT_FALSE(op->Done);
    w.Frames(1);
    EXPECT_TRUE(op->Done);
    EXPECT_FALSE(op->Failed);
    EXPECT_NE(w.TryFind("TerrainB"), nullptr);
}

TEST(SceneFlow, UnknownScenesAndIndexesAreRefusedWithAMessage) {
    auto w = TestWorld::Load("Battle", Flow());
    EXPECT_FALSE(w->LoadScene("Nowhere"));
    w.ExpectProgrammingError("no scene named \"Nowhere\"");
    EXPECT_FALSE(w->LoadScene(99));
    w.ExpectProgrammingError("no scene has build index 99");
    EXPECT_FALSE(w->UnloadScene("Battle"));
    w.ExpectProgrammingError("was not loaded additively");
    w.Frames(1);
    EXPECT_NE(w.TryFind("A"), nullptr);
}

} // namespace
