// The player walking north for 40 s through the sandbox's largest force of his own side,
// 295 riflemen standing in a corridor five abreast and 1.2 m between ranks, with both of his sensors
// on: every man comes into his command sensor and leaves it again, and the squad panel comes and
// goes with them. Headless; reported per frame of the fixed 1/30 s frame time: the median and the
// worst, and how many men the command sensor listed on the way.
#include <algorithm>
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "platform/DataError.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "squad/SoldierManager.h"

namespace {

constexpr int Army = 295;
constexpr int Abreast = 5;
constexpr double GameSeconds = 40.0;
constexpr const char* Fixture = "tests/scenes/squad/sensors.json";   // a Soviet player on open ground

// His own side's men, in ranks across his lane from 6 m ahead on.
void Deploy(World& world) {
    for (int i = 0; i < Army; ++i) {
        const float x = -4.f + 2.f * static_cast<float>(i % Abreast);
        const float z = 6.f + 1.2f * static_cast<float>(i / Abreast);
        world.Instantiate("SoldierN", Vector3(x, 0.f, z), Quaternion(1.f, 0.f, 0.f, 0.f));
    }
}

void BM_WalkThroughHisArmy(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/SoldierN.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/squad/sensors.json)");
        return;
    }
    std::vector<double> frameMs;
    std::size_t mostNear = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        Input::Reset();
        try {
            world->LoadSceneNow(repository + "/" + Fixture);
            Deploy(*world);
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        Input::KeyEvent("w", true);
        state.ResumeTiming();

        frameMs.clear();
        while (world->Now() < GameSeconds) {
            const double start = bench::ThreadMilliseconds();
            world->Frame();
            frameMs.push_back(bench::ThreadMilliseconds() - start);
            if (SoldierManager::Instance) mostNear = std::max(mostNear, SoldierManager::Instance->SoldiersNear.size());
        }

        state.PauseTiming();
        Input::KeyEvent("w", false);
        state.counters["walked_m"] = PlayerMotor::Player ? PlayerMotor::Player->GetTransform().Position().z : 0.0;
        world.reset();
        Input::Reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "detect");
    state.counters["most_near"] = static_cast<double>(mostNear);
}

BENCHMARK(BM_WalkThroughHisArmy)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
