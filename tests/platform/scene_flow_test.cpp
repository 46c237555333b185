// Scene loads: single, additive and asynchronous, what survives them, and how a run starts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/probes.h"
#include "support/TestWorld.h"

namespace {

TestWorld::Options Flow() { return {.DataDir = TestWorld::SourcePath("tests/scenes/flow")}; }

TEST(SceneFlow, ARunEnteredInASceneGetsOnlyTheKeptObjectsOfTheFirstScene) {
    // The run begins in Battle, yet GameState comes from the first scene. Its kept objects are
    // brought in first, and those not marked as kept, such as Splash, must not come with them.
    auto w = TestWorld::Load("Battle", Flow());
    EXPECT_NE(w.TryFind("GameState"), nullptr);
    EXPECT_NE(w.TryFind("GameStateChild"), nullptr) << "a kept object keeps its children";
    EXPECT_EQ(w.TryFind("Splash"), nullptr);
    EXPECT_NE(w.TryFind("A"), nullptr);

    // Loading First by itself shows that Splash does exist in the data. Without this, its absence
    // above would prove nothing.
    auto full = TestWorld::Load("First", Flow());
    EXPECT_NE(full.TryFind("Splash"), nullptr);
}

TEST(SceneFlow, KeptObjectsSurviveASingleLoadAndEverythingElseGoes) {
    // The journal outlives a test, and the load below already writes "gm:create" to it, so it must
    // be emptied first for the counts to hold.
    Journal().clear();
    auto w = TestWorld::Load("Battle", Flow());
    Object& gm = w.Find("GameState");
    ObjectRef kept(&gm);
    // A plain reference to A would dangle after the load; an ObjectRef can still be asked and then
    // says false.
    ObjectRef gone(&w.Find("A"));
    // A second of play puts the clock well above 0. If the load set it back, the one frame that
    // follows could not bring it past the earlier value, and the check would fail.
    w.Seconds(1);
    const double before = w->Now();
    ASSERT_TRUE(w->LoadScene("SectorA"));
    EXPECT_NE(w.TryFind("A"), nullptr) << "a load waits for the frame's load phase";
    w.Frames(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_NE(w.TryFind("TerrainA"), nullptr);
    // A count of 1 means that the kept object was carried over as it was, not destroyed and made
    // anew.
    EXPECT_EQ(JournalCount("gm:create"), 1);
    EXPECT_EQ(JournalCount("a:destroy"), 1);
    EXPECT_GT(w->Now(), before) << "game time runs on across loads";
    EXPECT_EQ(w->ActiveScene()->Name, "SectorA");
}

TEST(SceneFlow, AdditiveScenesLoadAndUnloadByBuildIndex) {
    auto w = TestWorld::Load("Battle", Flow());
    ASSERT_TRUE(w->LoadScene(5, LoadMode::Additive));
    // Both loads are asked for before a frame has run, and one frame must carry out both. A later
    // request may not replace an earlier one.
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
    // Neither the additive loads nor the unload may change which scene is active.
    EXPECT_EQ(w->ActiveScene()->Name, "Battle");
}

TEST(SceneFlow, AnAsynchronousLoadRaisesItsDoneFlagWhenTheSceneIsIn) {
    auto w = TestWorld::Load("Battle", Flow());
    auto op = w->LoadSceneAsync("SectorB", LoadMode::Additive);
    EXPECT_FALSE(op->Done);
    w.Frames(1);
    // Done says that the load is over, not that it went well: a failed load raises it too, so
    // Failed has to be read along with it.
    EXPECT_TRUE(op->Done);
    EXPECT_FALSE(op->Failed);
    EXPECT_NE(w.TryFind("TerrainB"), nullptr);
}

TEST(SceneFlow, UnknownScenesAndIndexesAreRefusedWithAMessage) {
    auto w = TestWorld::Load("Battle", Flow());
    EXPECT_FALSE(w->LoadScene("Nowhere"));
    // Each expected message is checked straight after the call that causes it, so the three
    // refusals cannot be mistaken for one another.
    w.ExpectProgrammingError("no scene named \"Nowhere\"");
    EXPECT_FALSE(w->LoadScene(99));
    w.ExpectProgrammingError("no scene has build index 99");
    EXPECT_FALSE(w->UnloadScene("Battle"));
    w.ExpectProgrammingError("was not loaded additively");
    // The frame gives a load or unload wrongly left waiting the chance to happen. A must still be
    // there afterwards.
    w.Frames(1);
    EXPECT_NE(w.TryFind("A"), nullptr);
}

TEST(SceneFlow, AFailedLoadInPlayKeepsTheSceneInPlayAndSaysWhy) {
    auto w = TestWorld::Load("Battle", Flow());
    EXPECT_EQ(w->LoadFailure(), "");
    auto op = w->LoadSceneAsync("Broken");
    // The fault does not come out of the frame as an exception. It is told through the operation's
    // flags and through LoadFailure, so play goes on.
    w.Frames(1);
    EXPECT_TRUE(op->Done);
    EXPECT_TRUE(op->Failed);
    EXPECT_NE(w.TryFind("A"), nullptr) << "the scene in play stays";
    EXPECT_EQ(w->ActiveScene()->Name, "Battle");
    const std::string why = w->LoadFailure();
    for (const char* name : {"\"Broken\"", "Broken.json", "\"Post\"", "position", "line 3", "1e999"})
        EXPECT_NE(why.find(name), std::string::npos) << "no " << name << " in: " << why;
}

// The scene list and the physics settings are read as a world is made: a bad one is a DataError
// naming the file and the key, and leaves no half-made world behind.
TEST(SceneFlow, ABadSceneListOrPhysicsFileRefusesTheWorldNamingFileAndKey) {
    struct Case {
        const char* File;                    // in the data folder; a null text makes it a folder
        const char* Text;
        std::vector<std::string> Names;
    };
    // Several numbers look harmless once narrowed: 4294967296 cut to 32 bits is 0 and 4294967305
    // is 9, while 1e-50 is above 0 as a double but becomes 0 as a float. They must be refused as
    // written, before any narrowing.
    const std::vector<Case> cases = {
        {"scenes/index.json", R"({"scenes": [{"name": "First", "index": 0, "file": "First.json"}]})",
         {"index.json", "scene #1", "\"First\"", "unknown key \"file\""}},
        {"scenes/index.json", R"({"scenes": [{"name": "First", "index": 0}], "start": 0})", {"index.json", "unknown key \"start\""}},
        {"scenes/index.json", "{\"scenes\": [\n{\"name\": \"First\", \"index\": 1e999}]}",
         {"index.json", "scenes: item 0: index", "line 2", "1e999"}},
        {"scenes/index.json", R"({"scenes": [{"name": "First", "index": 4294967296}]})", {"index.json", "index", "4294967296"}},
        {"scenes/index.json", R"({"scenes": [{"name": "First", "index": -1}]})", {"index.json", "index", "-1"}},
        {"scenes/index.json", R"({"scenes": [{"name": "../First", "index": 0}]})", {"index.json", "name", "../First"}},
        {"scenes/index.json", R"({"scenes": {"First": 0}})", {"index.json", "expected {\"scenes\""}},
        {"scenes/index.json", R"({"scenes": [{"name": "First", "index": 0},])", {"index.json", "broken JSON"}},
        {"scenes/index.json", nullptr, {"index.json", "not a file"}},
        {"physics.json", R"({"step": 0})", {"physics.json", "\"step\" must be"}},
        {"physics.json", R"({"step": -0.02})", {"physics.json", "\"step\" must be"}},
        {"physics.json", R"({"step": 1e-50})", {"physics.json", "\"step\" must be"}},
        {"physics.json", R"({"step": 1e999})", {"physics.json", "step", "1e999", "too large"}},
        {"physics.json", R"({"gravity": [0, -1e308, 0]})", {"physics.json", "\"gravity\"", "-1e+308"}},
        {"physics.json", R"({"ignoreLayerCollisions": [[8, 4294967305]]})", {"physics.json", "4294967305"}},
        {"physics.json", nullptr, {"physics.json", "not a file"}},
    };
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("bad_data_folder_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.File) + ": " + (c.Text ? c.Text : "a folder"));
        // Each case starts from an empty folder. Otherwise the bad index.json of an earlier case
        // would still be there and be reported in place of the fault in physics.json.
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // world reads it.
        std::ofstream(dir / "scenes" / "First.json") << R"({"objects": []})";
        if (c.Text) std::ofstream(dir / c.File) << c.Text;
        else fs::create_directories(dir / c.File);
        try {
            World w(World::Options{.DataDir = dir.string()});
            ADD_FAILURE() << "the world was made";
        } catch (const DataError& e) {
            const std::string message = e.what();
            for (const std::string& name : c.Names)
                EXPECT_NE(message.find(name), std::string::npos) << "no \"" << name << "\" in: " << message;
        }
        // When a constructor throws, the destructor does not run, so the constructor itself must
        // see to it that Current is null again.
        EXPECT_EQ(World::Current, nullptr) << "no half-made world is left current";
    }
    fs::remove_all(dir);
}

} // namespace
