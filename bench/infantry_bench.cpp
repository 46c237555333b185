// A minute of game time of the game's riflemen, 100, 200 or 400 on each side (the argument), facing
// each other 120 m apart on open ground, headless: bodies, brains, pulsed sensors, line-of-sight
// rays and whatever bullets fly. Reported per frame of the fixed 1/30 s frame time: the median, mean
// and worst, the process's peak memory and the dead. FRONTLINE_BENCH_DUMP=FOLDER writes the state
// at the end of each run there, to compare two builds' battles byte for byte.
#include "BenchMinute.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "infantry/SoldierMotor.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/StateDump.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "platform/World.h"

namespace {

constexpr int Ranks = 4;
constexpr float Gap = 120.f;                   // metres between the front ranks
constexpr double GameSeconds = 60.0;
constexpr float GroundHeight = 5.f;            // the fixture's ground, above the sea

// Flat ground 256 m square at 2 m a sample, its corner where the fixture puts it.
void FlattenGround(World& world) {
    Terrain* ground = nullptr;
    for (Object* o : world.Objects())
        if (o->Name == "Ground") ground = o->GetComponent<Terrain>();
    if (!ground) return;
    TerrainData::Settings settings;
    settings.HeightmapResolution = 129;
    settings.Size = {256.f, 20.f, 256.f};
    ground->SetData(std::make_shared<TerrainData>(settings));
}

long PeakMemoryKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_InfantryBattleMinute(benchmark::State& state) {
    const std::string repository =
        bench::FindRepository({"tests/scenes/infantry/brain_battle.json", "data/templates/SoldierS.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/infantry/brain_battle.json)");
        return;
    }
    const int perSide = static_cast<int>(state.range(0));
    std::vector<double> frameMs;
    int dead = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        std::vector<SoldierMotor*> men;
        try {
            world->LoadSceneNow(repository + "/tests/scenes/infantry/brain_battle.json");
            FlattenGround(*world);
            const int perRank = perSide / Ranks;
            for (int side = 0; side < 2; ++side)
                for (int i = 0; i < perSide; ++i) {
                    const float x = 2.f * static_cast<float>(i % perRank) - perRank;
                    const float back = 3.f * static_cast<float>(i / perRank);
                    const Vector3 at(x, GroundHeight, side == 0 ? -back : Gap + back);
                    Object* man = world->Instantiate(side == 0 ? "SoldierS" : "SoldierN", at,
                                                     Math::Euler({0.f, side == 0 ? 0.f : 180.f, 0.f}));
                    if (man) men.push_back(man->GetComponent<SoldierMotor>());
                }
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds);

        state.PauseTiming();
        dead = static_cast<int>(std::count_if(men.begin(), men.end(), [](const SoldierMotor* m) { return m && m->Dead; }));
        if (const char* folder = std::getenv("FRONTLINE_BENCH_DUMP"); folder && *folder) {
            const std::string path = std::string(folder) + "/infantry_" + std::to_string(perSide) + ".json";
            if (!StateDump::WriteFile(*world, path)) state.SkipWithError(("cannot write the state dump to " + path).c_str());
        }
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "infantry_" + std::to_string(perSide));
    state.counters["peak_rss_MB"] = static_cast<double>(PeakMemoryKilobytes()) / 1024.0;
    state.counters["dead"] = dead;
}
BENCHMARK(BM_InfantryBattleMinute)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
