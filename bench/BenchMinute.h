#pragma once
// What the game's minute-long benchmarks share: finding the repository (its data and fixtures), a
// fresh world on the game's data seeded alike every run, the frames of a stretch of game time
// timed one by one in processor time, and the median, mean and worst of those times (and which
// frame was the worst) as counters. FRONTLINE_BENCH_CSV=FOLDER writes each run's frame times there, one line a frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/DataError.h"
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

// The processor time this thread has used, in milliseconds: the frames are timed by it, so that a
// machine busy with other work does not lengthen them (the world runs on one thread).
inline double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A fresh world on a scene of the repository with what populate adds, settled by one frame; a
// scene or template that fails to load skips the benchmark, and none is returned.
template <typename Populate>
std::unique_ptr<World> SetUpScene(benchmark::State& state, const std::string& repository, const std::string& scene,
                                  Populate populate) {
    auto world = NewWorld(repository);
    try {
        world->LoadSceneNow(repository + "/" + scene);
        populate(*world);
    } catch (const DataError& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
    world->Frame();
    return world;
}

// Frames of the fixed frame time until the world's clock reaches the given game time.
inline std::vector<double> TimedFrames(World& world, double gameSeconds) {
    std::vector<double> frameMs;
    while (world.Now() < gameSeconds) {
        const double start = ThreadMilliseconds();
        world.Frame();
        frameMs.push_back(ThreadMilliseconds() - start);
    }
    return frameMs;
}

// The CSV file is named after stem.
inline void ReportFrames(benchmark::State& state, std::vector<double> frameMs, const std::string& stem = "frames") {
    if (const char* folder = std::getenv("FRONTLINE_BENCH_CSV"); folder && *folder) {
        const std::string path = std::string(folder) + "/" + stem + ".csv";
        std::ofstream csv(path);
        csv << "frame,ms\n";
        for (std::size_t i = 0; i < frameMs.size(); ++i) csv << i + 1 << ',' << frameMs[i] << '\n';
        if (!csv) state.SkipWithError(("cannot write the frame times to " + path).c_str());
    }
    const auto worst = std::max_element(frameMs.begin(), frameMs.end());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["worst_frame"] = worst == frameMs.end() ? 0.0 : static_cast<double>(worst - frameMs.begin() + 1);
    state.counters["ms_per_frame_mean"] =
        frameMs.empty() ? 0.0 : std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / static_cast<double>(frameMs.size());
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["ms_per_frame_median"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
    state.counters["ms_per_frame_worst"] = frameMs.empty() ? 0.0 : frameMs.back();
}

} // namespace bench
