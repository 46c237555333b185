#pragma once
// Runs the program itself (FRONTLINE_BIN, set by ctest) headless over a data folder and keeps what
// it printed, for tests of the program's exit codes and messages.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

struct ProgramRun {
    int ExitCode;
    std::string Output;                   // stdout and stderr together
};

inline ProgramRun RunProgram(const std::string& dataFolder, const std::string& arguments, int seed = 7) {
    const char* bin = std::getenv("FRONTLINE_BIN");
    if (!bin) return {-1, "FRONTLINE_BIN is not set"};
    const std::string command = std::string(bin) + " --headless --seed " + std::to_string(seed) + " --data " +
                                dataFolder + " " + arguments + " 2>&1";
    ProgramRun run{-1, ""};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
        const int status = pclose(pipe);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}
