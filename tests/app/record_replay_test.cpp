// What a player does in a window, recorded, plays back headless to the very same state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"

namespace {

TEST(RecordReplay, AWindowedRecordingReplaysHeadlessToTheSameDump) {
    if (!program::Binary()) GTEST_SKIP() << "FRONTLINE_BIN is not set (ctest sets it)";
    if (!program::VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/packages.txt lists it)";
    program::VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error;
    const std::string dir = testing::TempDir();
    const std::string data = TestWorld::SourcePath("tests/scenes/script/data");
    // Past ten seconds a frame's time needs more than nine digits: a drag over the stick there,
    // and a tap, show a replay that meets any event a frame late.
    const std::string script = program::TempFile("played.txt", "10.2 drag 240 240 400 260 1.0\n10.9 tap FireButton\n");
    const std::vector<std::string> when = {"--seconds", "11.3", "--dump-at", "10.6", "--dump-at", "10.9", "--dump-at", "11.3"};
    std::vector<std::string> played = {program::Binary(), "--seed", "7", "--data", data, "--prefs", dir + "played.sqlite",
                                       "--input", script, "--record", dir + "recorded.txt", "--dump", dir + "played.json"};
    played.insert(played.end(), when.begin(), when.end());
    program::Started window(played, program::WindowedEnvironment(display));
    ASSERT_EQ(window.WaitFor(120), 0) << window.Output();

    std::string replay = "--prefs " + dir + "replayed.sqlite --input " + dir + "recorded.txt --dump " + dir + "replayed.json";
    for (const std::string& w : when) replay += " " + w;
    const program::RunResult headless = program::Frontline(replay);
    ASSERT_EQ(headless.ExitCode, 0) << headless.Output;
    const std::string recorded = program::Read(dir + "recorded.txt");
    EXPECT_NE(recorded.find("finger"), std::string::npos) << "the drag is in the recording";
    EXPECT_EQ(program::Read(dir + "played.json"), program::Read(dir + "replayed.json"));
}

} // namespace
