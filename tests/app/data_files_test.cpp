// The game's own data folder: every scene and template loads, and the scene list names real files.
// The folders are walked, so a new file is checked the day it is added.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DataError.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

fs::path DataFolder() { return TestWorld::SourcePath("data"); }

std::vector<fs::path> JsonFilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(DataFiles, EverySceneLoadsAndRunsAFrame) {
    const fs::path scenes = DataFolder() / "scenes";
    for (const fs::path& file : JsonFilesUnder(scenes)) {
        const fs::path relative = file.lexically_relative(scenes);
        if (relative == "index.json") continue;
        SCOPED_TRACE(relative.string());
        auto w = TestWorld::Empty();
        try {
            // A scene is entered as a run entered with --scene; a file in a subfolder is a part
            // that scenes include, and must hold together on its own.
            if (relative.has_parent_path()) w->LoadSceneNow(file.string());
            else w->StartIn(file.stem().string());
            w.Frames(1);
        } catch (const DataError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(DataFiles, EveryTemplateLoads) {
    const fs::path templates = DataFolder() / "templates";
    for (const fs::path& file : JsonFilesUnder(templates)) {
        // A template in a subfolder has no name it can be reached by, and fails here for that.
        const std::string name = file.lexically_relative(templates).replace_extension().generic_string();
        SCOPED_TRACE(name);
        auto w = TestWorld::Empty();
        try {
            w->Template(name);
        } catch (const DataError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(DataFiles, TheSceneListNamesOnlyScenesThatExist) {
    try {
        auto w = TestWorld::Empty();
        EXPECT_FALSE(w->SceneNameForIndex(0).empty()) << "a run starts in scene 0";
        for (const auto& [index, name] : w->SceneList())
            EXPECT_TRUE(SceneLoader::SceneExists(name)) << "index " << index << ": no scene file for \"" << name << "\"";
    } catch (const DataError& e) {
        FAIL() << e.what();
    }
}

TEST(DataFiles, ARunStartsInTheFirstSceneAndRunsAFrame) {
    auto w = TestWorld::Empty();
    try {
        w->StartIn("");
    } catch (const DataError& e) {
        FAIL() << e.what();
    }
    ASSERT_NE(w->ActiveScene(), nullptr);
    EXPECT_EQ(w->ActiveScene()->Name, w->SceneNameForIndex(0));
    w.Frames(2);
    EXPECT_EQ(w->FrameCount(), 2u);
    ASSERT_NE(w->ActiveScene(), nullptr);
    EXPECT_EQ(w->ActiveScene()->Name, "StartMenu") << "the first scene opens the main menu";
}
