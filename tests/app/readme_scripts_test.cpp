// The README's input scripts play as written: each is the repository's own script of that road
// (data/scripts/, which the road tests play to their ends), or else it plays from the first scene or
// in a battle without stopping at a line. And its shell commands run as written, but for those that
// install, build or open a window, each left out for its reason.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// The commands of the markdown's sh blocks, one a line, without their comments.
std::vector<std::string> ShellCommands(const std::string& markdown) {
    std::vector<std::string> commands;
    std::istringstream in(markdown);
    std::string line;
    bool inside = false, shell = false;
    while (std::getline(in, line)) {
        if (line.starts_with("```")) {
            inside = !inside;
            shell = inside && line == "```sh";
            continue;
        }
        if (!inside || !shell) continue;
        const std::string command = line.substr(0, line.find(" #"));
        const std::size_t first = command.find_first_not_of(" \t"), last = command.find_last_not_of(" \t");
        if (first != std::string::npos) commands.push_back(command.substr(first, last - first + 1));
    }
    return commands;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool Has(const std::vector<std::string>& words, const std::string& word) {
    for (const std::string& w : words)
        if (w == word || w.starts_with(word + "=")) return true;
    return false;
}

// Why a README command is not run here; empty when it is.
std::string LeftOut(const std::string& command) {
    const std::vector<std::string> words = Words(command);
    if (words[0] == "scripts/test") return "it builds the ci preset and runs every test, this one among them";
    if (words[0] == "ctest") return "it runs the built tests themselves, for minutes";
    if (command.find('[') != std::string::npos) return "a form of the command, its options in brackets";
    if (words[0] == "scripts/run" && !Has(words, "--headless") && !Has(words, "--screenshot") && !Has(words, "--help") &&
        !Has(words, "--version"))
        return "a game in a window, which runs until the player quits";
    return "";
}

// The file a command's --dump names, or empty.
std::string DumpFile(const std::vector<std::string>& words) {
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == "--dump") return words[i + 1];
    return "";
}

// scripts/run installs what is missing, builds the release preset, goes to the top of the
// repository and starts the program with its options: here the program the tests were built with
// takes the options, in a folder of its own that sees the repository's data/, so that what the run
// writes (a dump, the settings) lands there and not in the repository or the user's data folder.
TEST(ReadmeCommands, EachRunsAsWrittenButThoseThatInstallBuildOrOpenAWindow) {
    if (!program::Binary()) GTEST_SKIP() << "FRONTLINE_BIN is not set (ctest sets it)";
    const std::vector<std::string> commands = ShellCommands(program::Read(TestWorld::SourcePath("README.md")));
    ASSERT_FALSE(commands.empty()) << "the README shows how to run the game";
    int run = 0, index = 0;
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const std::vector<std::string> words = Words(command);
        ASSERT_TRUE(words[0] == "scripts/run" || words[0] == "scripts/test" || words[0] == "ctest")
            << "a command the test does not know";
        if (const std::string why = LeftOut(command); !why.empty()) {
            std::printf("[ left out ] %s: %s\n", command.c_str(), why.c_str());
            continue;
        }
        const std::filesystem::path folder =
            testing::TempDir() + "readme-command-" + std::to_string(getpid()) + "-" + std::to_string(++index);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "home");
        std::filesystem::create_symlink(TestWorld::SourcePath("data"), folder / "data");
        const std::string environment = "XDG_DATA_HOME=" + (folder / "home").string() +
                                        (Has(words, "--screenshot") ? " " + program::Drawing : "");
        const std::string shell = "cd " + folder.string() + " && " + environment + " " + program::Binary() +
                                  command.substr(words[0].size()) + " 2>&1";
        std::string output;
        int status = -1;
        if (FILE* pipe = popen(shell.c_str(), "r")) {
            char buffer[512];
            while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
            status = pclose(pipe);
        }
        ++run;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        if (const std::string dump = DumpFile(words); !dump.empty()) {
            const nlohmann::json state = nlohmann::json::parse(program::Read((folder / dump).string()), nullptr, false);
            EXPECT_FALSE(state.is_discarded()) << dump << " is not whole JSON";
        }
    }
    EXPECT_GT(run, 0) << "the README shows a command that runs as written";
}

} // namespace
