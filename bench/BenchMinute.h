#pragma once
// What the game's minute-long benchmarks share: finding the repository (its data and fixtures), a
// fresh world on the game's data seeded alike every run, the frames of a stretch of game time
// timed one by one in processor time, and the median, mean and worst of those times (and which
// frame was the worst) and the case's peak memory as counters. FRONTLINE_BENCH_CSV=FOLDER writes each
// run's frame times there, one line a frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "platform/Transform.h"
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

// FRONTLINE_BENCH_SEED=N seeds the run with N instead of 1, so a change's outcome can be checked
// over several battles.
inline unsigned BenchSeed() {
    const char* seed = std::getenv("FRONTLINE_BENCH_SEED");
    return seed && *seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 1u;
}

inline std::unique_ptr<World> NewWorld(const std::string& repository) {
    Random::Seed(BenchSeed());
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

// The scene's "Ground" terrain made flat, 256 m square at 2 m a sample, its corner where the scene
// puts it.
inline void FlattenGround(World& world) {
    Terrain* ground = nullptr;
    for (Object* o : world.Objects())
        if (o->Name == "Ground") ground = o->GetComponent<Terrain>();
    if (!ground) return;
    TerrainData::Settings settings;
    settings.HeightmapResolution = 129;
    settings.Size = {256.f, 20.f, 256.f};
    ground->SetData(std::make_shared<TerrainData>(settings));
}

// Frames of the fixed frame time until the world's clock reaches the given game time; observe
// runs after each frame, outside its time, to keep the battle's tally.
template <typename Observe> std::vector<double> TimedFrames(World& world, double gameSeconds, Observe observe) {
    std::vector<double> frameMs;
    while (world.Now() < gameSeconds) {
        const double start = ThreadMilliseconds();
        world.Frame();
        frameMs.push_back(ThreadMilliseconds() - start);
        observe();
    }
    return frameMs;
}

inline std::vector<double> TimedFrames(World& world, double gameSeconds) {
    return TimedFrames(world, gameSeconds, [] {});
}

// The timed frames with the player (if any) set down after each on a loop of the radius about the
// centre, as if he walked it at the speed: he passes in and out of the reach of what stands there.
inline std::vector<double> TimedFramesWalkingLoop(World& world, double gameSeconds, Object* player, float radius,
                                                  float speed, Vector3 centre) {
    return TimedFrames(world, gameSeconds, [&] {
        if (!player) return;
        const float a = static_cast<float>(world.Now()) * speed / radius;
        player->GetTransform().SetPosition(centre + Vector3(radius * std::sin(a), 0.f, radius * std::cos(a)));
    });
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
    ReportPeakMemory(state);
}

// What a battle of machines came to, kept after each frame: the distance they moved (along the
// ground or through the air), the shots fired (new objects named as the shots' templates), the
// hits taken (each fall of a machine's HP) and the kills (machines destroyed at the end). M
// is a control component with HP and Destroyed.
template <typename M> class Tally {
public:
    Tally(World& world, std::set<std::string> shotNames) : world(world), shotNames(std::move(shotNames)) {}

    void Add(M* m) {
        if (m) machines.push_back({Ref<M>(m), m->GetTransform().Position(), m->HP});
    }

    void Observe() {
        for (Kept& k : machines) {
            const M* m = k.Machine.Get();
            if (!m) continue;
            const Vector3 at = m->GetTransform().Position();
            if (!m->Destroyed) distance += glm::distance(at, k.Last);
            hits += m->HP < k.LastHP;
            k.Last = at;
            k.LastHP = m->HP;
        }
        std::set<uint64_t> now;
        for (Object* o : world.Objects())
            if (shotNames.count(o->Name)) {
                const Handle h = ObjectRef(o).RawHandle();
                const uint64_t key = (static_cast<uint64_t>(h.Index) << 32) | h.Generation;
                shots += !seenShots.count(key);
                now.insert(key);
            }
        seenShots = std::move(now);
    }

    // Counts from now: what moved, fired and was hit before is forgotten.
    void Restart() {
        distance = 0.0;
        shots = hits = 0;
    }

    void Report(benchmark::State& state) const {
        int kills = 0;
        for (const Kept& k : machines)
            if (const M* m = k.Machine.Get(); !m || m->Destroyed) ++kills;
        state.counters["distance_m"] = distance;
        state.counters["shots"] = shots;
        state.counters["hits"] = hits;
        state.counters["kills"] = kills;
    }

private:
    struct Kept {
        Ref<M> Machine;
        Vector3 Last;
        float LastHP;
    };
    World& world;
    std::set<std::string> shotNames;
    std::vector<Kept> machines;
    std::set<uint64_t> seenShots;            // the shots in flight at the last look, by handle
    double distance = 0.0;
    int shots = 0, hits = 0;
};

} // namespace bench
