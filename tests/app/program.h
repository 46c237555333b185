// Runs the program itself for the app tests: to its end through a shell, or started apart so a
// test can signal it, and a virtual X display for windowed runs.
#pragma once
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestWorld.h"

extern char** environ;

namespace program {

struct RunResult {
    int ExitCode;
    std::string Output;
};

inline std::string TempFile(const std::string& name, const std::string& text = "") {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

inline std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline const char* Binary() { return std::getenv("FRONTLINE_BIN"); }

// Runs that draw keep the leak check, letting go only what a system library keeps for itself
// (tests/lsan.supp).
inline const std::string Drawing = "LSAN_OPTIONS=suppressions=" + TestWorld::SourcePath("tests/lsan.supp") + ":print_suppressions=0";

// The program with the arguments and a fixed seed on the data folder given (absolute, or relative
// to the repository), to its end; the environment (NAME=VALUE ...) goes before it.
inline RunResult Program(const std::string& arguments, const std::string& data = "tests/scenes/script/data",
                         const std::string& environment = "", int seed = 7) {
    if (!Binary()) return {-1, "FRONTLINE_BIN is not set"};
    const std::string folder = data.starts_with('/') ? data : TestWorld::SourcePath(data);
    const std::string command = environment + " " + std::string(Binary()) + " --seed " + std::to_string(seed) +
                                " --data " + folder + " " + arguments + " 2>&1";
    RunResult run{-1, ""};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
        const int status = pclose(pipe);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

inline RunResult Frontline(const std::string& arguments, const std::string& data = "tests/scenes/script/data",
                           int seed = 7) {
    return Program("--headless " + arguments, data, "", seed);
}

// A program started apart, its output going to a file; killed at the end of the test if it
// still runs.
class Started {
public:
    Started(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
        : output(testing::TempDir() + "started-" + std::to_string(getpid()) + "-" + std::to_string(count++) + ".log") {
        std::vector<std::string> env = environment;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Started() {
        if (Running()) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool Launched() const { return pid > 0; }
    bool Running() {
        if (pid <= 0 || status >= 0) return false;
        int s = 0;
        if (waitpid(pid, &s, WNOHANG) != pid) return true;
        status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
        return false;
    }
    void Signal(int signal) const {
        if (pid > 0) kill(pid, signal);
    }
    // Waits up to the time given; the exit code (128 + the signal for a killed process), or -1 when
    // it still runs.
    int WaitFor(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Running() ? -1 : status;
    }
    // Waits until the output holds the text (or the program ended, or the time passed).
    bool WaitForOutput(const std::string& text, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (Running() && std::chrono::steady_clock::now() < until) {
            if (Output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return Output().find(text) != std::string::npos;
    }
    std::string Output() const { return Read(output); }

private:
    static inline int count = 0;
    std::string output;
    pid_t pid = -1;
    int status = -1;
};

// An X server of its own (Xvfb) on a free display number, for the program's windowed runs.
class VirtualDisplay {
public:
    static bool Installed() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

    // False with the reason when no server came up.
    bool Start(std::string& error) {
        namespace fs = std::filesystem;
        for (int n = 90 + getpid() % 400; n < 1000; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            server = std::make_unique<Started>(
                std::vector<std::string>{"Xvfb", ":" + std::to_string(n), "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                std::vector<std::string>{});
            for (int i = 0; i < 200 && server->Running() && !fs::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            if (server->Running() && fs::exists(socket)) {
                name = ":" + std::to_string(n);
                return true;
            }
            server.reset();                  // another server took the number first
        }
        error = "Xvfb did not start on any free display";
        return false;
    }
    ~VirtualDisplay() {
        if (server) server->Signal(SIGTERM), server->WaitFor(5);
    }
    const std::string& Name() const { return name; }

private:
    std::unique_ptr<Started> server;
    std::string name;
};

// What a windowed run under the virtual display needs: its DISPLAY and the X driver.
inline std::vector<std::string> WindowedEnvironment(const VirtualDisplay& display) {
    return {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", Drawing};
}

} // namespace program
