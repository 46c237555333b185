// SIGTERM and SIGINT end a run at its next frame as its own end would: exit 0, the dump and the
// settings written.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/Prefs.h"

namespace {

using program::Started;

struct Stop {
    std::string Name;
    std::vector<std::string> Arguments;   // besides the data, settings and dump
    int Signal;
    bool Draws = false;
};

// Starts the game in its first scene (whose splash sets the language without saving it), stops
// it once the menu is up, and checks what a normal end leaves behind.
void StopsLikeANormalEnd(const Stop& stop, const std::vector<std::string>& environment = {}) {
    namespace fs = std::filesystem;
    const std::string dir = testing::TempDir() + "stop-" + stop.Name + "/";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> arguments = {program::Binary(), "--seed", "7", "--data", TestWorld::SourcePath("data"),
                                          "--prefs", dir + "prefs.sqlite", "--dump", dir + "dump.json"};
    arguments.insert(arguments.end(), stop.Arguments.begin(), stop.Arguments.end());
    Started run(arguments, environment);
    ASSERT_TRUE(run.Launched()) << stop.Name;
    ASSERT_TRUE(run.WaitForOutput("StartMenu Start", 60)) << stop.Name << ": the menu never came\n" << run.Output();
    run.Signal(stop.Signal);
    // A few seconds, not one: in the sanitizer build a drawing run's leak check at its end scans the
    // graphics driver's memory too, and that takes a while on a busy machine.
    EXPECT_EQ(run.WaitFor(5.0), 0) << stop.Name << ": not a normal end within seconds of the signal\n" << run.Output();
    run.WaitFor(10);
    EXPECT_TRUE(fs::exists(dir + "dump.json")) << stop.Name << ": the dump of the end is written";
    Prefs::Open(dir + "prefs.sqlite");
    EXPECT_EQ(Prefs::GetInt("Language"), 1) << stop.Name << ": the settings are written";
    Prefs::Close();
}

TEST(StopSignal, AHeadlessOrScreenshotRunEndsAtTheNextFrameAsItsOwnEndWould) {
    if (!program::Binary()) GTEST_SKIP() << "FRONTLINE_BIN is not set (ctest sets it)";
    const std::string shot = testing::TempDir() + "stopped.png";
    std::remove(shot.c_str());
    for (const Stop& stop : {Stop{"headless", {"--headless"}, SIGTERM}, Stop{"interrupted", {"--headless"}, SIGINT},
                             Stop{"screenshot", {"--screenshot", shot, "--seconds", "100000"}, SIGTERM, true}})
        StopsLikeANormalEnd(stop, stop.Draws ? std::vector<std::string>{program::Drawing} : std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(shot)) << "a stopped screenshot run draws what it had reached";
}

TEST(StopSignal, AWindowedRunEndsAtTheNextFrameAsItsOwnEndWould) {
    if (!program::Binary()) GTEST_SKIP() << "FRONTLINE_BIN is not set (ctest sets it)";
    if (!program::VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/packages.txt lists it)";
    program::VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error;
    StopsLikeANormalEnd({"windowed", {}, SIGTERM}, program::WindowedEnvironment(display));
}

} // namespace
