// The game's own data folder: every scene and template loads, and the scene list names real files.
// The folders are walked, so a new file is checked the day it is added. And the program on broken
// data: a message naming the place and a non-zero exit, never an abort.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "front/StrongpointControl.h"
#include "government/MinistryOfJusticeManager.h"
#include "nation/AirportControl.h"
#include "nation/AirportManager.h"
#include "nation/TouristManager.h"
#include "nation/PlotControl.h"
#include "platform/DataError.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
#include "rivals/DiplomacyManager.h"
#include "rivals/DiplomaticLettersUI.h"
#include "rivals/RoadCheckpointControl.h"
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

// Two plots whose rounded distances from the axes agree share a save key: a resumed game would
// build on both.
void ExpectPlotKeysUnique(TestWorld& w) {
    std::map<std::string, std::string> plotByKey;
    for (const Object* object : w->Objects()) {
        const PlotControl* plot = object->GetComponent<PlotControl>();
        if (!plot) continue;
        const auto [at, fresh] = plotByKey.emplace(plot->PlotID, object->Name);
        EXPECT_TRUE(fresh) << "plots " << at->second << " and " << object->Name << " share the key " << plot->PlotID;
    }
}

// A road checkpoint raises its guards at its capture point: one without would never raise any.
void ExpectCheckpointsHaveCapturePoints(const Object& object) {
    if (const RoadCheckpointControl* checkpoint = object.GetComponent<RoadCheckpointControl>())
        EXPECT_TRUE(checkpoint->RefStrongpointControl) << "the road checkpoint " << object.Name << " has no capture point";
}

// Each code that sends letters needs its button and flag: a letter from a sender without would be
// refused.
void ExpectLetterListsCoverEverySender(const Object& object) {
    const DiplomaticLettersUI* letters = object.GetComponent<DiplomaticLettersUI>();
    if (!letters) return;
    for (int code : {3, 4, 5, 6, 7, 8, 10, 11}) {
        ASSERT_TRUE(DiplomacyManager::LetterHeader(code)) << code;
        EXPECT_TRUE(DiplomaticLettersUI::ByFaction(letters->DiplomaticLetterButtonsByFaction, code)) << object.Name << ": no letter button at " << code;
        EXPECT_TRUE(DiplomaticLettersUI::ByFaction(letters->DiplomaticLetterFlagsByFaction, code)) << object.Name << ": no letter flag at " << code;
    }
}

// The tourism hub draws its tourist from entries 0 to 5, and a flight abroad lands at entries 3 to 8
// of the foreign airports: a shorter list, or an entry without an airport, would send the player
// nowhere or make no tourist.
void ExpectTourismComplete(const Object& object) {
    if (const TouristManager* tourism = object.GetComponent<TouristManager>()) {
        EXPECT_GE(tourism->CivilianTouristPrefabs.size(), 6u) << object.Name << " has fewer than six tourist templates";
        for (const TemplateRef& tourist : tourism->CivilianTouristPrefabs)
            EXPECT_TRUE(tourist) << object.Name << " has an empty tourist template";
    }
    const AirportManager* airports = object.GetComponent<AirportManager>();
    if (!airports) return;
    ASSERT_GE(airports->ForeignAirports.size(), 9u) << object.Name << " has fewer than nine foreign airport entries";
    auto expectAirport = [&](const ObjectRef& airport, const std::string& what) {
        EXPECT_TRUE(airport && airport->GetComponent<AirportControl>()) << object.Name << ": " << what << " is no airport";
    };
    expectAirport(airports->QuelmiraCityInternationalAirport, "the capital's airport");
    expectAirport(airports->GaramantesAirport, "Garamantes' airport");
    expectAirport(airports->PortoAzurriAirport, "Porto Azurri's airport");
    for (std::size_t i = 3; i < 9; ++i) expectAirport(airports->ForeignAirports[i], "foreign entry " + std::to_string(i));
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
            ExpectPlotKeysUnique(w);
            for (const Object* object : w->Objects()) {
                ExpectCheckpointsHaveCapturePoints(*object);
                ExpectLetterListsCoverEverySender(*object);
                ExpectTourismComplete(*object);
            }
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
            ExpectCheckpointsHaveCapturePoints(w->Template(name));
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

namespace {

program::RunResult Frontline(const fs::path& data, const std::string& arguments) {
    return program::Frontline(arguments, data.string());
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of a data folder in the test's temporary folder, to break.
fs::path CopyOfData(const fs::path& from, const std::string& name) {
    const fs::path to = fs::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
    return to;
}

void ExpectRefused(const program::RunResult& run, const std::vector<std::string>& names) {
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_NE(run.Output.find("the game data is broken"), std::string::npos) << run.Output;
    for (const std::string& name : names) EXPECT_NE(run.Output.find(name), std::string::npos) << "no \"" << name << "\" in: " << run.Output;
    for (const char* crash : {"terminate called", "AddressSanitizer", "runtime error:", "LeakSanitizer"})
        EXPECT_EQ(run.Output.find(crash), std::string::npos) << run.Output;
}

} // namespace

// Each broken file in a copy of a small data folder (one scene, Pad, with a stick and a button).
TEST(DataFiles, TheProgramRefusesEachKindOfBrokenFileWithItsPlaceAndANonZeroExit) {
    const std::string longName(300, 'x');
    struct Case {
        const char* Name;
        std::map<std::string, std::string> Files;      // file: its text; a text "/" makes it a folder
        std::map<std::string, std::string> Edits;      // in Pad.json: a piece of text and its stand-in
        std::vector<std::string> Names;
    };
    const std::vector<Case> cases = {
        {"ListKey", {{"scenes/index.json", R"({"scenes": [{"name": "Pad", "index": 0, "at": 1}]})"}}, {},
         {"index.json", "\"Pad\"", "unknown key \"at\""}},
        {"ListOverflow", {{"scenes/index.json", R"({"scenes": [{"name": "Pad", "index": 1e999}]})"}}, {}, {"index.json", "index", "1e999"}},
        {"ListFolder", {{"scenes/index.json", "/"}}, {}, {"index.json", "not a file"}},
        {"StepZero", {{"physics.json", R"({"step": 0})"}}, {}, {"physics.json", "\"step\""}},
        {"StepTooShortForAFloat", {{"physics.json", R"({"step": 1e-50})"}}, {}, {"physics.json", "\"step\""}},
        {"StepOverflow", {{"physics.json", R"({"step": 1e999})"}}, {}, {"physics.json", "step", "1e999"}},
        {"PhysicsBroken", {{"physics.json", R"({"step": 0.02,})"}}, {}, {"physics.json", "broken JSON"}},
        {"SceneOverflow", {}, {{R"("Size": [80, 80])", R"("Size": [80, 1e999])"}}, {"Pad.json", "\"Knob\"", "RectTransform", "Size", "1e999"}},
        {"FloatInfinite", {}, {{R"("Size": [80, 80])", R"("Size": [80, 1e308])"}}, {"Pad.json", "\"Knob\"", "RectTransform", "Size"}},
        {"FloatHuge", {}, {{R"("Size": [80, 80])", R"("Size": [80, 4611686018427387904])"}}, {"Pad.json", "\"Knob\"", "Size"}},
        {"IncludeEmpty", {}, {{R"({"objects": [)", R"({"include": [""], "objects": [)"}}, {"Pad.json", "include \"\"", "not a file"}},
        {"IncludeFolder", {}, {{R"({"objects": [)", R"({"include": ["."], "objects": [)"}}, {"Pad.json", "include \".\"", "not a file"}},
        {"TextureNameTooLong", {}, {{R"("Image": {"Color")", R"("Image": {"Sprite": ")" + longName + R"(", "Color")"}},
         {"Pad.json", "\"LeftStick\"", "Image", "Sprite", "no texture"}},
        {"ClipNameTooLong", {}, {{R"("Image": {}, "Button": {})", R"("Image": {}, "Button": {}, "AudioSource": {"Clip": ")" + longName + "\"}"}},
         {"Pad.json", "\"FireButton\"", "AudioSource", "Clip", "no sound clip"}},
    };
    const fs::path original = TestWorld::SourcePath("tests/scenes/script/data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path data = CopyOfData(original, std::string("broken") + c.Name);
        for (const auto& [file, text] : c.Files) {
            fs::remove(data / file);
            if (text == "/") fs::create_directories(data / file);
            else std::ofstream(data / file) << text;
        }
        std::string pad = ReadText(data / "scenes" / "Pad.json");
        for (const auto& [from, to] : c.Edits) {
            const auto at = pad.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            pad.replace(at, from.size(), to);
        }
        std::ofstream(data / "scenes" / "Pad.json") << pad;
        ExpectRefused(Frontline(data, "--seconds 1"), c.Names);
        fs::remove_all(data);
    }
}

// A folder or file of the data the program may not read is named as unreadable, not taken for
// missing data ("no scene has build index 0", "no template file"). Root reads everything, so
// as root the program runs as nobody.
TEST(DataFiles, TheProgramNamesTheDataItCannotRead) {
    std::string asUser;
    if (geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "root reads any file, and no setpriv";
        asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    struct Case {
        const char* Name;
        const char* Closed;          // made unreadable, in the copy of the data
        const char* Arguments;
        std::vector<std::string> Names;
    };
    const Case cases[] = {
        {"ScenesFolder", "scenes", "--seconds 1", {"scenes/index.json: cannot be read (Permission denied)"}},
        {"ScenesFolderNamed", "scenes", "--seconds 1 --scene Pad", {"cannot read", "scenes/Pad.json (Permission denied)"}},
        {"SceneFile", "scenes/Pad.json", "--seconds 1", {"Pad.json: cannot be read"}},
        {"TemplatesFolder", "templates", "--seconds 1", {"templates/Thing.json: cannot be read (Permission denied)"}},
    };
    const fs::path original = TestWorld::SourcePath("tests/scenes/script/data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path data = CopyOfData(original, std::string("unreadable") + c.Name);
        fs::create_directories(data / "templates");
        std::ofstream(data / "templates" / "Thing.json") << R"({"objects": [{"name": "Thing"}]})";
        std::string pad = ReadText(data / "scenes" / "Pad.json");
        pad.replace(pad.find("{\"objects\": ["), 13, "{\"objects\": [{\"template\": \"Thing\"},");
        std::ofstream(data / "scenes" / "Pad.json") << pad;
        fs::permissions(data / c.Closed, fs::perms::none);
        const program::RunResult run = program::Program("--headless " + std::string(c.Arguments), data.string(), asUser);
        EXPECT_EQ(run.ExitCode, 2) << run.Output;
        for (const std::string& name : c.Names)
            EXPECT_NE(run.Output.find(name), std::string::npos) << "no \"" << name << "\" in: " << run.Output;
        for (const char* misread : {"no scene has build index", "no template file", "no scene named", "no such file"})
            EXPECT_EQ(run.Output.find(misread), std::string::npos) << run.Output;
        fs::permissions(data / c.Closed, fs::perms::owner_all);
        fs::remove_all(data);
    }
}

// Both nation scenes hold one justice ministry, from their shared layer, and it is the one the
// game talks to.
TEST(DataFiles, EachNationSceneHoldsOneJusticeMinistry) {
    for (const char* scene : {"GameMainNew", "GameMainEarlyStart"}) {
        SCOPED_TRACE(scene);
        TestWorld w = TestWorld::Load(scene);
        ASSERT_EQ(w.Count("MinistryOfJusticeManager"), 1);
        EXPECT_EQ(MinistryOfJusticeManager::Instance, w.Find("MinistryOfJusticeManager").GetComponent<MinistryOfJusticeManager>());
    }
}

// The menu loads a battle scene whose file is broken: the run ends on the message, as at start,
// instead of leaving the player before "Loading..." for ever.
TEST(DataFiles, ABrokenBattleSceneEndsTheRunFromTheMenuWithItsMessage) {
    const fs::path data = CopyOfData(DataFolder(), "brokenbattle");
    for (const char* scene : {"GameMainNew.json", "GameMainEarlyStart.json"})
        std::ofstream(data / "scenes" / scene)
            << R"({"include": ["GameMain.json"], "patch": [{"id": "player", "components": {"Rigidbody": {"Mass": 1e999}}}]})";
    const fs::path script = fs::path(testing::TempDir()) / "broken-battle-road.txt";
    std::ofstream(script) << "1.0 tap NewGameButton\n1.5 tap InfantryButton\n2.0 tap ConfirmBranchButton\n2.5 tap JoinArmyButton\n";
    const fs::path prefs = fs::path(testing::TempDir()) / "broken-battle-prefs.sqlite";
    fs::remove(prefs);
    const program::RunResult run = Frontline(data, "--prefs " + prefs.string() + " --input " + script.string() + " --seconds 30");
    ExpectRefused(run, {"failed to load", "GameMain", "patch", "Rigidbody", "Mass", "1e999"});
    fs::remove_all(data);
}
