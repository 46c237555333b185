// The README's input scripts play as written: each is the repository's own script of that road
// (data/scripts/, which the road tests play to their ends), or else it plays from the first scene or
// in a battle without stopping at a line.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/TestWorld.h"

namespace {

// A line of a script: blank, a comment, or a game time and an event's word ("3.0 tap ...").
bool ScriptLine(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] == '#') return true;
    const std::size_t time = i;
    while (i < line.size() && (std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == '.')) ++i;
    if (i == time || i >= line.size() || (line[i] != ' ' && line[i] != '\t')) return false;
    i = line.find_first_not_of(" \t", i);
    return i != std::string::npos && std::islower(static_cast<unsigned char>(line[i]));
}

// The fenced blocks of a markdown text that hold only comments and timed events.
std::vector<std::string> InputScripts(const std::string& markdown) {
    std::vector<std::string> scripts;
    std::istringstream in(markdown);
    std::string line, block;
    bool inside = false, plain = false;
    while (std::getline(in, line)) {
        if (line.starts_with("```")) {
            if (inside && plain && !block.empty()) scripts.push_back(block);
            inside = !inside;
            plain = inside && line == "```";
            block.clear();
            continue;
        }
        if (!inside || !plain) continue;
        if (!ScriptLine(line)) plain = false;
        block += line + "\n";
    }
    return scripts;
}

// The game time its last event starts at.
double LastTime(const std::string& script) {
    std::istringstream in(script);
    std::string line;
    double last = 0.0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        double at = 0.0;
        if (words >> at) last = at;
    }
    return last;
}

bool IsARepositoryScript(const std::string& script) {
    for (const auto& file : std::filesystem::directory_iterator(TestWorld::SourcePath("data/scripts")))
        if (program::Read(file.path().string()) == script) return true;
    return false;
}

TEST(ReadmeScripts, EachPlaysAsWrittenOrIsTheRepositorysOwnScriptOfThatRoad) {
    if (!program::Binary()) GTEST_SKIP() << "FRONTLINE_BIN is not set (ctest sets it)";
    const std::vector<std::string> scripts = InputScripts(program::Read(TestWorld::SourcePath("README.md")));
    ASSERT_FALSE(scripts.empty()) << "the README shows scripted play";
    int index = 0;
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script.substr(0, script.find('\n')));
        if (IsARepositoryScript(script)) continue;
        const std::string file = program::TempFile("readme-script-" + std::to_string(++index) + ".txt", script);
        const std::string prefs = testing::TempDir() + "readme-script-prefs.sqlite";
        const std::string seconds = std::to_string(static_cast<int>(LastTime(script)) + 5);
        const std::string run = "--prefs " + prefs + " --input " + file + " --seconds " + seconds;
        std::filesystem::remove(prefs);
        const program::RunResult first = program::Frontline(run, "data", 1);
        if (first.ExitCode == 0) continue;
        std::filesystem::remove(prefs);
        const program::RunResult battle = program::Frontline(run + " --scene GameMain", "data", 1);
        EXPECT_EQ(battle.ExitCode, 0) << "from the first scene:\n" << first.Output << "\nin GameMain:\n" << battle.Output;
    }
}

} // namespace
