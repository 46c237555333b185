// A minute of game time of 50 AI vehicles a side fighting, headless: T-26 tanks of side 2 and
// Panzer III tanks of side 1 facing each other in two lines 120 m apart, their sensors pulsing,
// their turrets laying and their guns firing; on the vehicle yard's floor (a box), and (argument
// 1) on a flat height field, where the hulls' boxes meet the field's triangles. Reported per frame
// of the fixed 1/30 s frame time: the median, mean and worst, the peak memory, and the outcome: the
// distance driven, the shots fired (shells and machine-gun bullets), the hits taken and the tanks
// destroyed. FRONTLINE_BENCH_SECONDS=N runs N seconds of game time instead, for a quick look;
// FRONTLINE_BENCH_DUMP=FOLDER writes the state at the end of each run there, to compare outcomes
// byte for byte. FRONTLINE_BENCH_MARKS=FILE writes when each frame ended (CLOCK_MONOTONIC, ns), so a
// profile recorded on that clock (perf record -k mono) can be cut to the slow frames;
// FRONTLINE_BENCH_COLLECT=FIRST-LAST (frames counted as reported) has callgrind collect only while
// those frames run (valgrind --tool=callgrind --collect-atstart=no).
#include "BenchMinute.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/StateDump.h"
#include "vehicles/TankControl.h"
#include "platform/World.h"

namespace {

constexpr int PerSide = 50, PerRow = 25;
constexpr float Apart = 120.f;
constexpr double GameSeconds = 60.0;

// Where each case puts the lines: the scene, the ground's height, the first line's distance and
// the spacing along the lines (the field is 256 m square).
struct Ground {
    const char* Scene;
    float Height, Front, Spacing;
};
constexpr Ground Grounds[] = {{"tests/scenes/vehicles/yard.json", 0.f, 200.f, 12.f},
                              {"tests/scenes/infantry/brain_battle.json", 5.f, 0.f, 9.f}};

// The frames that callgrind collects, as the report counts them (from 1): FIRST-LAST or one frame.
std::pair<std::size_t, std::size_t> CollectedFrames() {
    const char* range = std::getenv("FRONTLINE_BENCH_COLLECT");
    std::size_t first = 0, last = 0;
    if (!range || std::sscanf(range, "%zu-%zu", &first, &last) < 1) return {0, 0};
    return {first, std::max(first, last)};
}

void BM_VehiclesMinute(benchmark::State& state) {
    const bool onField = state.range(0) == 1;
    const Ground& ground = Grounds[onField ? 1 : 0];
    const std::string repository = bench::FindRepository({ground.Scene, "data/templates/T26RUS.json"});
    if (repository.empty()) {
        state.SkipWithError((std::string("run from the repository or build/bench (looked for ") + ground.Scene + ")").c_str());
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TankControl*> tanks;
        auto world = bench::SetUpScene(state, repository, ground.Scene, [&](World& w) {
            if (onField) bench::FlattenGround(w);
            const float y = ground.Height + 0.3f;
            for (int i = 0; i < PerSide; ++i) {
                const float x = ground.Spacing * static_cast<float>(i % PerRow - PerRow / 2);
                const float row = 10.f * static_cast<float>(i / PerRow);
                for (Object* tank : {w.Instantiate("T26RUS", {x, y, ground.Front - row}, Math::Euler({0.f, 0.f, 0.f})),
                                     w.Instantiate("PanzerIII", {x, y, ground.Front + Apart + row}, Math::Euler({0.f, 180.f, 0.f}))})
                    if (tank) tanks.push_back(tank->GetComponent<TankControl>());
            }
        });
        if (!world) return;
        bench::Tally<TankControl> tally(*world, {"TankShell", "VehicleMGBullet"});
        for (TankControl* tank : tanks) tally.Add(tank);
        state.ResumeTiming();

        std::vector<long long> frameEnds;
        const char* marks = std::getenv("FRONTLINE_BENCH_MARKS");
        const char* seconds = std::getenv("FRONTLINE_BENCH_SECONDS");
        const auto [collectFirst, collectLast] = CollectedFrames();
        const bool collecting = collectFirst >= 1 && collectLast >= collectFirst;
        std::size_t framesRun = 0;
        if (collecting && collectFirst == 1) CALLGRIND_TOGGLE_COLLECT;
        frameMs = bench::TimedFrames(*world, seconds && *seconds ? std::atof(seconds) : GameSeconds, [&] {
            ++framesRun;
            if (collecting && framesRun == collectLast) CALLGRIND_TOGGLE_COLLECT;
            if (marks) {
                timespec t{};
                clock_gettime(CLOCK_MONOTONIC, &t);
                frameEnds.push_back(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
            }
            tally.Observe();
            if (collecting && framesRun + 1 == collectFirst) CALLGRIND_TOGGLE_COLLECT;
        });
        if (marks && *marks)
            if (FILE* f = std::fopen(marks, "w")) {
                for (std::size_t i = 0; i < frameEnds.size(); ++i) std::fprintf(f, "%zu %lld\n", i + 1, frameEnds[i]);
                std::fclose(f);
            }

        state.PauseTiming();
        tally.Report(state);
        if (const char* folder = std::getenv("FRONTLINE_BENCH_DUMP"); folder && *folder) {
            const std::string path = std::string(folder) + (onField ? "/vehicles_100_field.json" : "/vehicles_100.json");
            if (!StateDump::WriteFile(*world, path)) state.SkipWithError(("cannot write the state dump to " + path).c_str());
        }
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, onField ? "vehicles_100_field" : "vehicles_100");
}
BENCHMARK(BM_VehiclesMinute)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
