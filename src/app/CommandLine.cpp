#include "app/CommandLine.h"

#include <filesystem>

#include <CLI/CLI.hpp>

#include "platform/Application.h"

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"frontline: one soldier in a battlefield at war", "frontline"};
    app.set_version_flag("--version", Application::Version());
    app.add_flag("--headless", out.Headless, "Run without a window or sound: the world runs, nothing is shown");
    app.add_option("--scene", out.Scene, "Start in this scene (a name from data/scenes)");
    app.add_option("--seconds", out.Seconds, "Run this many seconds of game time, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", out.Seed, "Seed the random numbers, so a run repeats exactly");
    app.add_option("--prefs", out.PrefsFile, "Keep the settings in this file instead of the user's data folder");
    app.add_option("--data", out.DataDir, "Read the game data from this folder")->check(CLI::ExistingDirectory);
    auto* screenshot = app.add_option("--screenshot", out.Screenshot,
                                      "After --seconds of game time, draw the scene into this PNG file and exit; "
                                      "off-screen when there is no display")
                           ->check(CLI::Validator(
                               [](std::string& path) -> std::string {
                                   const std::filesystem::path p(path);
                                   std::string ending = p.extension().string();
                                   for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                                   if (ending != ".png") return "the screenshot must be a .png file: " + path;
                                   const std::filesystem::path folder = p.parent_path();
                                   if (!folder.empty() && !std::filesystem::is_directory(folder))
                                       return "no folder " + folder.string() + " to write the screenshot into";
                                   return {};
                               },
                               "FILE.png"));
    screenshot->excludes("--headless");
    app.add_option("--input", out.InputFile, "Play this input script (see the README) in a headless or windowed run")
        ->check(CLI::ExistingFile);
    auto* dump = app.add_option("--dump", out.DumpFile, "Write a JSON snapshot of the scene into this file");
    app.add_option("--dump-at", out.DumpAt, "Game seconds at which to take the snapshot (repeatable; default: at the end)")
        ->check(CLI::NonNegativeNumber)
        ->needs(dump);
    auto* record = app.add_option("--record", out.RecordFile, "In a windowed run, write the player's input as an input script");
    record->excludes("--headless");
    app.add_option("--log", out.LogFile, "Also write the log into this file");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return std::nullopt;
}
