#pragma once
// What the game's minute-long benchmarks share: finding the repository (its data and fixtures), a
// fresh world on the game's data seeded alike every run, the frames of a stretch of game time
// timed one by one, and the median and worst of those times as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/World.h"

namespace bench {

// The folder, from here, the repository's root or beside the program, that holds every one of
// these files; empty when none does.
inline std::string FindRepository(const std::vector<std::string>& files) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates = {".", "../.."};
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(exe.parent_path() / "../..");
    for (const fs::path& dir : candidates)
        if (std::all_of(files.begin(), files.end(), [&](const std::string& f) { return fs::is_regular_file(dir / f, ec); }))
            return dir.lexically_normal().string();
    return {};
}

inline std::unique_ptr<World> NewWorld(const std::string& repository) {
    Random::Seed(1);
    World::Options options;
    options.DataDir = repository + "/data";
    return std::make_unique<World>(options);
}

// Frames of the fixed frame time until the world's clock reaches the given game time.
inline std::vector<double> TimedFrames(World& world, double gameSeconds) {
    std::vector<double> frameMs;
    while (world.Now() < gameSeconds) {
        const auto start = std::chrono::steady_clock::now();
        world.Frame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return frameMs;
}

inline void ReportFrames(benchmark::State& state, std::vector<double> frameMs) {
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["ms_per_frame_median"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
    state.counters["ms_per_frame_worst"] = frameMs.empty() ? 0.0 : frameMs.back();
}

} // namespace bench
