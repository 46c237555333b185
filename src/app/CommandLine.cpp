#include "app/CommandLine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "platform/Application.h"

namespace {

// A scene's file is its name and ".json", which the file system must hold as one name.
constexpr std::size_t LongestSceneName = 250;

// Plain decimal digits with at most one point: strtod would also read "0x10" as sixteen, "nan"
// as a time never reached and "inf" as no time at all.
bool IsDecimal(const std::string& text) {
    bool digit = false, point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else return false;
    }
    return digit;
}

// Game seconds: a decimal number, 0 or more.
CLI::Validator GameSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (!IsDecimal(text) || !std::isfinite(std::strtod(text.c_str(), nullptr)))
                return "a number of game seconds, 0 or more (such as 5 or 2.5), not \"" + text + "\"";
            return {};
        },
        "SECONDS");
}

// Why a file cannot be written at path, or empty: checked at start so a long run does not end
// in a lost result. A file written whole beside its place and renamed over it (replaced) needs
// its folder to take a new file, whether or not the file is there already.
std::string WhyNotWritable(const std::string& path, const std::string& what, bool replaced) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p(path);
    if (path.empty()) return "no file named for the " + what;
    if (fs::is_directory(p, ec)) return path + " is a folder; the " + what + " needs a file";
    const fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    if (!fs::is_directory(folder, ec)) return "no folder " + folder.string() + " to write the " + what + " into";
    const bool exists = fs::exists(p, ec);
    const bool inPlace = exists && !(replaced && fs::is_regular_file(p, ec));
    if (access(inPlace ? path.c_str() : folder.c_str(), W_OK) != 0)
        return "the " + what + " cannot be written to " + path + " (" + std::generic_category().message(errno) + ")";
    return {};
}

CLI::Validator WritableFile(const std::string& what, const std::string& ending = "", bool replaced = false) {
    return CLI::Validator(
        [what, ending, replaced](std::string& path) -> std::string {
            if (!ending.empty()) {
                std::string extension = std::filesystem::path(path).extension().string();
                for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (extension != ending) return "the " + what + " must be a " + ending + " file: " + path;
            }
            return WhyNotWritable(path, what, replaced);
        },
        ending.empty() ? "FILE" : "FILE" + ending);
}

// A name from data/scenes, not a path to one of its files.
CLI::Validator SceneName() {
    return CLI::Validator(
        [](std::string& name) -> std::string {
            const bool file = name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                              std::filesystem::path(name).extension() == ".json";
            if (file || name.empty() || name.find("..") != std::string::npos)
                return "give a scene's name, not a file: --scene Proving for data/scenes/Proving.json (not \"" + name +
                       "\")";
            if (name.size() > LongestSceneName)
                return "the scene name is " + std::to_string(name.size()) + " characters long; a scene's name has " +
                       std::to_string(LongestSceneName) + " at most";
            return {};
        },
        "NAME");
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "frontline: %s\n", message.c_str());
    return 2;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"frontline: one soldier in a battlefield at war", "frontline"};
    app.set_version_flag("--version", Application::Version());
    app.add_flag("--headless", out.Headless, "Run without a window or sound: the world runs, nothing is shown");
    app.add_option("--scene", out.Scene, "Start in this scene (a name from data/scenes)")->check(SceneName());
    app.add_option("--seconds", out.Seconds, "Run this many seconds of game time, then exit")->check(GameSeconds());
    app.add_option("--seed", out.Seed, "Seed the random numbers, so a run repeats exactly");
    app.add_option("--prefs", out.PrefsFile, "Keep the settings in this file instead of the user's data folder");
    app.add_option("--data", out.DataDir, "Read the game data from this folder")->check(CLI::ExistingDirectory);
    auto* screenshot = app.add_option("--screenshot", out.Screenshot,
                                      "After --seconds of game time, draw the scene into this PNG file and exit; "
                                      "off-screen when there is no display")
                           ->check(WritableFile("screenshot", ".png"));
    screenshot->excludes("--headless");
    app.add_option("--input", out.InputFile, "Play this input script (see the README) in any run")
        ->check(CLI::ExistingFile);
    auto* dump = app.add_option("--dump", out.DumpFile, "Write a JSON snapshot of the scene into this file")
                     ->check(WritableFile("state dump", "", true));
    app.add_option("--dump-at", out.DumpAt, "Game seconds at which to take the snapshot (repeatable; default: at the end)")
        ->check(GameSeconds())
        ->needs(dump);
    auto* record = app.add_option("--record", out.RecordFile, "In a windowed run, write the player's input as an input script")
                       ->check(WritableFile("recording"));
    record->excludes("--headless");
    app.add_option("--log", out.LogFile, "Also write the log into this file")->check(WritableFile("log"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;               // help and version; every mistake exits alike
    }
    if (!out.Screenshot.empty() && out.Seconds < 0)
        return Refuse("--screenshot needs --seconds: the game time at which to take the picture");
    for (double at : out.DumpAt)
        if (out.Seconds >= 0 && at > out.Seconds)
            return Refuse("--dump-at " + Number(at) + " comes after the run ends (--seconds " + Number(out.Seconds) + ")");
    return std::nullopt;
}
