#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player asked for on the command line.
struct CommandLine {
    bool Headless = false;
    std::string Scene;                  // empty: start in the first scene
    double Seconds = -1;                // game seconds to run; below zero: until the game quits
    std::optional<uint32_t> Seed;
    std::string PrefsFile;              // empty: the user's data folder
    std::string DataDir;                // empty: found beside the program
    std::string Screenshot;             // a PNG to draw the scene into after Seconds, then exit
    std::string InputFile;              // an input script to play
    std::string DumpFile;               // where state dumps go
    std::vector<double> DumpAt;         // game times of the dumps; none: one dump at the end
    std::string RecordFile;             // where a windowed run writes the player's input
    std::string LogFile;                // a copy of the log
};

// Parses argv. Returns an exit code when the program should stop now (help, version, an error,
// already reported), or nothing when it should run.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);
