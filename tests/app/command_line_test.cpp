// The program refuses what it cannot run, at start, with a message that says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/program.h"

namespace {

using program::Frontline;
using program::Program;
using program::Read;
using program::RunResult;
using program::TempFile;

// A row pairs a command line with what its run must show. The tests below build tables of rows,
// run the program on each row's Arguments and hand the row and the result to Check.
struct Case {
    std::string Arguments;
    int ExitCode;
    // Left empty it asks nothing of the output, since an empty string is found at position 0 of
    // any text.
    std::string Says;            // the output holds this
    std::string NeverSays = "";  // and never this
};

// Uses EXPECT throughout, so a failing row prints its arguments and whole output and the rows
// after it still run.
void Check(const Case& c, const RunResult& run) {
    EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Arguments << "\n" << run.Output;
    EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.Arguments << "\n" << run.Output;
    // An empty NeverSays has to be skipped: find would meet it at position 0 and fail each row
    // that leaves it out.
    if (!c.NeverSays.empty()) {
        EXPECT_EQ(run.Output.find(c.NeverSays), std::string::npos) << c.Arguments << "\n" << run.Output;
    }
}

TEST(CommandLine, BadOptionsAreRefusedAtStartSayingWhatWouldDo) {
    // Starts with a space because it is appended straight after "--seconds 1".
    const std::string dump = " --dump " + testing::TempDir() + "refused.json";
    // nan, inf, 0x10 and 1e1 are all forms that strtod reads as numbers, so these rows hold the
    // options to plain decimals. With two --dump-at times, 0.5 lies inside the 1 s run and 2 does
    // not, so the message must name 2. /dev/full opens but fails on writing, unlike the log path
    // whose folder is missing.
    const Case cases[] = {
        {"--seconds nan", 2, "--seconds: a number of game seconds, 0 or more"},
        {"--seconds inf", 2, "not \"inf\""},
        {"--seconds abc", 2, "a number of game seconds, 0 or more (such as 5 or 2.5), not \"abc\"", "1.79769"},
        {"--seconds -1", 2, "not \"-1\""},
        {"--seconds 0x10", 2, "a number of game seconds, 0 or more (such as 5 or 2.5), not \"0x10\""},
        {"--seconds 1e1", 2, "not \"1e1\""},
        {"--seconds 1" + dump + " --dump-at 0x1", 2, "--dump-at: a number of game seconds"},
        {"--seconds 1" + dump + " --dump-at nan", 2, "--dump-at: a number of game seconds"},
        {"--seconds 1" + dump + " --dump-at 0.5 --dump-at 2", 2, "--dump-at 2 comes after the run ends (--seconds 1)"},
        {"--seconds 1 --scene Pad.json", 2, "give a scene's name, not a file"},
        {"--seconds 1 --scene data/scenes/Pad", 2, "give a scene's name, not a file"},
        {"--seconds 1 --scene " + std::string(300, 'a'), 2, "the scene name is 300 characters long; a scene's name has 250 at most"},
        {"--seconds 1 --scene Nowhere", 2, "no scene named \"Nowhere\""},
        {"--seconds 1 --dump /no/such/folder/state.json", 2, "--dump: no folder /no/such/folder to write the state dump into"},
        {"--seconds 1 --dump " + testing::TempDir(), 2, "is a folder; the state dump needs a file"},
        {"--seconds 1 --log /no/such/folder/run.log", 2, "no folder /no/such/folder to write the log into"},
        {"--seconds 1 --log /dev/full", 2, "cannot write the log to /dev/full"},
    };
    for (const Case& c : cases) Check(c, Frontline(c.Arguments));
}

TEST(CommandLine, AScreenshotWithoutAnEndIsRefused) {
    // The row's Arguments only label a failure here; the run itself gets the picture's path in the
    // temporary folder.
    Check({"--screenshot never.png", 2, "--screenshot needs --seconds"},
          Program("--screenshot " + testing::TempDir() + "never.png"));
}

TEST(CommandLine, BadInputScriptsAreRefusedAndAHiddenButtonStopsTheRunAtItsLine) {
    const std::string big = testing::TempDir() + "huge-script.txt";
    {
        // The inner block closes the stream, so the script is wholly on disk before the program
        // reads it.
        std::ofstream out(big);
        const std::string comment(1023, '#');
        // A line is 1023 '#' and a newline, 1024 bytes, so 17 * 1024 lines make 17 MiB. They are
        // all comments, which leaves size as the only ground for refusal.
        for (int i = 0; i < 17 * 1024; ++i) out << comment << '\n';
    }
    // A valid script of 1002 lines, 1000 of them at time 0, which must play to a normal exit.
    std::string long_script;
    for (int i = 0; i < 1000; ++i) long_script += "0 mouse 1 1\n";
    long_script += "0.5 press FireButton\n0.7 release FireButton\n";
    const Case cases[] = {
        {"--seconds 1 --input /dev/zero", 2, "/dev/zero: not a regular file"},
        {"--seconds 1 --input " + big, 2, "MiB at most"},
        {"--seconds 1 --input " + TempFile("hidden.txt", "# the hidden button\n0.5 tap HiddenButton\n"), 2,
         "hidden.txt:2: the button \"HiddenButton\" is not shown at 0.5 s; a finger there would meet nothing"},
        {"--seconds 1 --input " + TempFile("long.txt", long_script), 0, "", "programming error"},
    };
    for (const Case& c : cases) Check(c, Frontline(c.Arguments));
}

// A dump that cannot be written whole (the disk fills half way, here a 4 KiB limit on the size of
// a file) fails the run and leaves the dump file as it was, with no part of the new one beside it.
TEST(CommandLine, ADumpCutShortLeavesTheFileAsItWas) {
    namespace fs = std::filesystem;
    // A folder of its own, emptied first, so that the listing below meets no leftovers of an
    // earlier run.
    const std::string dir = testing::TempDir() + "cut-dump/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string dump = TempFile("cut-dump/state.json", "{\"before\": true}\n");
    // Going over the file size limit raises SIGXFSZ, which would kill the program. With the signal
    // ignored, which a started program inherits, the write fails with an error it can report.
    const RunResult run = Program("--headless --seconds 0.5 --prefs " + dir + "prefs.sqlite --dump " + dump,
                                  "tests/scenes/script/data", "trap '' XFSZ; ulimit -f 4;");
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_NE(run.Output.find("cannot write the state dump to " + dump), std::string::npos) << run.Output;
    EXPECT_EQ(Read(dump), "{\"before\": true}\n");
    // The prefix ends in a dot, so state.json itself does not match but a name such as
    // state.json.tmp would.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_FALSE(entry.path().filename().string().starts_with("state.json.")) << "left half written: " << entry.path();
    // The same dump without the limit succeeds, which shows that the limit caused the failure
    // above.
    const RunResult whole = Frontline("--seconds 0.5 --prefs " + dir + "prefs.sqlite --dump " + dump);
    ASSERT_EQ(whole.ExitCode, 0) << whole.Output;
    // With exceptions off, parse returns a discarded value for broken JSON instead of throwing.
    EXPECT_FALSE(nlohmann::json::parse(Read(dump), nullptr, false).is_discarded()) << "a dump written whole";
}

// A screenshot run plays its script and writes its dump, as a headless run does.
TEST(CommandLine, AScreenshotRunPlaysItsScriptAndDumps) {
    const std::string dump = testing::TempDir() + "shot.json";
    // A dump left by an earlier run could otherwise pass for this one's.
    std::remove(dump.c_str());
    const RunResult run = Program("--screenshot " + testing::TempDir() + "shot.png --seconds 1.5 --dump " + dump +
                                  " --input " + TempFile("shot.txt", "0.5 stick left 1 0 2.0\n"),
                                  "tests/scenes/script/data", program::Drawing);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // Stays 0 when the dump holds no Knob, which fails the check below.
    double knobX = 0;
    const nlohmann::json state = nlohmann::json::parse(Read(dump));
    // Reads the Knob's first component, so the one holding Position must stay first in the dump.
    for (const auto& o : state["objects"])
        if (o["name"] == "Knob") knobX = o["components"][0]["fields"]["Position"][0].get<double>();
    EXPECT_GT(knobX, 20.0) << "the stick is held to the right when the picture is taken";
}

} // namespace
