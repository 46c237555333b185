// A minute of game time in the first battle while sector terrain streams, headless: a new game's
// player walks north holding W and, every 12 s, is put across into the next sector's ground (2,
// 3, 4 and back to 1, as the officers' transfer puts him), so that each time the sector he left
// streams out and the one he entered streams in beside the battle. Reported per frame of the
// fixed 1/30 s frame time: the median, mean and worst, the peak memory, and how many sector scenes
// came in, and the soldiers dead at the end. FRONTLINE_BENCH_DUMP=FOLDER writes the state at the
// end of the minute there, to compare two builds' battles byte for byte.
#include "BenchMinute.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/DataError.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/StateDump.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "world/SectorTerrainManager.h"

namespace {

constexpr double GameSeconds = 60.0, Stretch = 12.0;

// Where he is put in each sector: the south of its ground, facing north.
const Vector3 SectorEntries[] = {{700.f, 2.6f, -130.f}, {1100.f, 2.6f, -130.f}, {1500.f, 2.6f, -130.f}, {40.f, 2.6f, -90.f}};

bool EnterGameMain(World& world, benchmark::State& state) {
    try {
        world.LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->UnionFaction = true;
        world.LoadSceneNow("GameMain");
        world.Frame();
    } catch (const DataError& e) {
        state.SkipWithError(e.what());
        return false;
    }
    if (!SectorTerrainManager::Instance || !PlayerMotor::Player) {
        state.SkipWithError("GameMain holds no sector terrain manager or no player");
        return false;
    }
    return true;
}

void BM_SectorStreamingMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({"data/scenes/GameMain.json", "data/scenes/Sector2.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for data/scenes/GameMain.json)");
        return;
    }
    std::vector<double> frameMs;
    int streamedIn = 0, dead = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        if (!EnterGameMain(*world, state)) return;
        Input::KeyEvent("w", true);
        std::size_t next = 0, scenes = world->LoadedScenes().size();
        streamedIn = 0;
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds, [&] {
            const std::size_t now = world->LoadedScenes().size();
            if (now > scenes) streamedIn += static_cast<int>(now - scenes);
            scenes = now;
            if (next < std::size(SectorEntries) && world->Now() >= Stretch * static_cast<double>(next + 1)) {
                if (Object* player = PlayerMotor::Player.Get())
                    if (auto* body = player->GetComponent<Rigidbody>()) body->Teleport(SectorEntries[next], Quaternion(1.f, 0.f, 0.f, 0.f));
                ++next;
            }
        });

        state.PauseTiming();
        Input::KeyEvent("w", false);
        dead = 0;
        for (Object* o : world->Objects())
            if (const auto* soldier = o->GetComponent<SoldierMotor>(); soldier && soldier->Dead) ++dead;
        if (const char* folder = std::getenv("FRONTLINE_BENCH_DUMP"); folder && *folder) {
            const std::string path = std::string(folder) + "/sector_streaming.json";
            if (!StateDump::WriteFile(*world, path)) state.SkipWithError(("cannot write the state dump to " + path).c_str());
        }
        world.reset();
        state.ResumeTiming();
    }
    state.counters["scenes_streamed_in"] = streamedIn;
    state.counters["dead"] = dead;
    bench::ReportFrames(state, frameMs, "sector_streaming");
}
BENCHMARK(BM_SectorStreamingMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
