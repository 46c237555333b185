// The program itself, driven by an input script: what it dumps, and how it refuses bad scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/program.h"

namespace {

using program::Frontline;
using program::Read;
using program::RunResult;
using program::TempFile;

// Each test writes timed input lines to a temp file, runs the game on them through Frontline, and
// judges the run by what it leaves: exit code, captured output, and the dump or log file. A script
// line is a time in seconds, a verb and its arguments, and times may not go backwards. The dump is
// an array of snapshots when --dump-at is given and a single object when --dump stands alone, so
// the tests read it in two ways.
const char* const Script =
    "# push the left stick right for a second, then tap the fire button\n"
    "0.5 stick left 1 0 1.0\n"
    "1.0 tap FireButton\n";

TEST(ScriptedRun, AStickHeldFromAScriptShowsInTheDumpAndTwoRunsDumpAlike) {
    const std::string script = TempFile("pad.txt", Script);
    const std::string first = testing::TempDir() + "first.json", second = testing::TempDir() + "second.json";
    for (const std::string& dump : {first, second}) {
        // The stick is held from 0.5 s for 1.0 s, until 1.5 s, so the snapshot at 1.0 s falls in
        // the middle of the push.
        const RunResult run = Frontline("--input " + script + " --dump " + dump + " --dump-at 1.0 --seconds 2");
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
    }
    // The raw text is compared, so a value that differs between two runs of the same input, such
    // as an unseeded random draw, fails here.
    EXPECT_EQ(Read(first), Read(second));
    const auto dumps = nlohmann::json::parse(Read(first));
    ASSERT_EQ(dumps.size(), 1u);
    double knobX = 0;
    for (const auto& o : dumps[0]["objects"])
        if (o["name"] == "Knob") knobX = o["components"][0]["fields"]["Position"][0].get<double>();
    EXPECT_GT(knobX, 20.0) << "the knob follows the finger to the right while the stick is held";
}

TEST(ScriptedRun, BadScriptsStopTheRunWithTheLine) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    for (const Case& c : {Case{"0.5 tap NoSuchButton\n", ":1: no button named \"NoSuchButton\""},
                          Case{"0.5 tap FireButton\n0.2 tap FireButton\n", ":2: the time goes backwards"},
                          Case{"1 wave\n", ":1: unknown verb \"wave\""}}) {
        const RunResult run = Frontline("--input " + TempFile("bad.txt", c.Text) + " --seconds 1");
        EXPECT_NE(run.ExitCode, 0) << c.Text;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << run.Output;
    }
    const RunResult missing = Frontline("--input " + testing::TempDir() + "no-such-script.txt --seconds 1");
    EXPECT_NE(missing.ExitCode, 0);
    EXPECT_NE(missing.Output.find("no-such-script.txt"), std::string::npos) << missing.Output;
}

// A script that stops at a tap on a hidden button still leaves its dump: the snapshots of the
// --dump-at times passed and one at the stop, or with --dump alone the one at the stop.
TEST(ScriptedRun, AScriptStoppedAtAHiddenButtonStillWritesTheDumpUpToTheStop) {
    const std::string script = TempFile("stopped.txt", "0.5 stick left 1 0 1.0\n1.5 tap HiddenButton\n");
    struct Case {
        const char* DumpAt;
        std::vector<double> After;          // each snapshot's time is at least this
    };
    // The stop comes at 1.5 s: 0.5 and 1.0 have passed by then and 3.0 is never reached, so the
    // third snapshot is the stop's own.
    for (const Case& c : {Case{" --dump-at 0.5 --dump-at 1.0 --dump-at 3.0", {0.5, 1.0, 1.5}}, Case{"", {1.5}}}) {
        SCOPED_TRACE(c.DumpAt);
        const std::string dump = testing::TempDir() + "stopped.json";
        // Both cases write to this name, so a leftover dump could otherwise pass for the output of
        // a run that wrote none.
        std::remove(dump.c_str());
        const RunResult run = Frontline("--input " + script + " --dump " + dump + c.DumpAt + " --seconds 4");
        EXPECT_NE(run.ExitCode, 0);
        EXPECT_NE(run.Output.find(":2: the button \"HiddenButton\" is not shown"), std::string::npos) << run.Output;
        // With exceptions turned off, an empty or cut-off dump gives a discarded value, which the
        // next line reports as a plain failure.
        const auto parsed = nlohmann::json::parse(Read(dump), nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << "a JSON dump";
        const nlohmann::json list = parsed.is_array() ? parsed : nlohmann::json::array({parsed});
        EXPECT_EQ(parsed.is_array(), *c.DumpAt != '\0');
        ASSERT_EQ(list.size(), c.After.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_GE(list[i]["time"].get<double>(), c.After[i] - 1e-6) << i;
            // With three snapshots the windows are 0.5 to 1.0, 1.0 to 1.5 and 1.5 to 1.6 s; the
            // last allows 0.1 s after the tap falls due.
            EXPECT_LT(list[i]["time"].get<double>(), i + 1 < list.size() ? c.After[i + 1] : 1.6) << i;
        }
        bool knob = false;
        for (const auto& o : list.back()["objects"]) knob = knob || o["name"] == "Knob";
        EXPECT_TRUE(knob) << "the stop's snapshot holds the scene";
    }
}

// The game's own first scene opens the menu; a script taps its way into a new game, whose
// battle scene holds the player.
TEST(ScriptedRun, AScriptTapsFromTheMainMenuIntoANewGame) {
    // A tap on a button that is not shown stops the run with an error, so exit code 0 also tells
    // that each button was up by its time.
    const std::string script = TempFile("road.txt",
                                        "1.0 tap NewGameButton\n1.5 tap InfantryButton\n2.0 tap ConfirmBranchButton\n"
                                        "2.5 tap JoinArmyButton\n");
    const std::string dump = testing::TempDir() + "road.json";
    const std::string prefs = testing::TempDir() + "road-prefs.sqlite";
    std::remove(prefs.c_str());
    const RunResult run = Frontline("--prefs " + prefs + " --input " + script + " --dump " + dump +
                                        " --seconds 4",
                                    "data");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    bool player = false, menu = false;
    for (const auto& o : state["objects"]) {
        player = player || o["name"] == "Player";
        menu = menu || o["name"] == "StartMenuCanvas";
    }
    EXPECT_TRUE(player) << "the battle scene is in";
    // An empty object list would pass this check too; the player found above rules that out.
    EXPECT_FALSE(menu) << "the menu is gone";
}

TEST(ScriptedRun, TheLogGoesToAFileToo) {
    const std::string log = testing::TempDir() + "run.log";
    const RunResult run = Frontline("--input " + TempFile("late.txt", "0.5 tap FireButton\n") + " --log " + log + " --seconds 1");
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_TRUE(std::ifstream(log).good());
}

} // namespace
