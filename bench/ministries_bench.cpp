// Thirty minutes of game time in the nation layer (GameMainNew), headless, with every ministry's
// timers running as the scene starts them, the state and bank panels open from the ministry menu
// (so both refresh every second) and the nation line written every frame. The player stands at
// his start. Reported per frame of the fixed frame time: median, mean and worst, the peak memory,
// and where the nation stands at the end: the bank's dinars (millions), the people and their loyalty.
// FRONTLINE_BENCH_MINISTRY_SECONDS=N runs N seconds of game time instead, for a quick look.
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "government/MinistryMenusUI.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace {

double GameSeconds() {
    const char* seconds = std::getenv("FRONTLINE_BENCH_MINISTRY_SECONDS");
    return seconds && *seconds ? std::strtod(seconds, nullptr) : 30.0 * 60.0;
}

void BM_MinistriesHalfHour(benchmark::State& state) {
    const std::string repository = bench::FindRepository({"data/scenes/GameMainNew.json", "data/scenes/nation/ministry_panels.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the nation layer)");
        return;
    }
    std::vector<double> frameMs;
    double dinars = 0.0, people = 0.0, loyalty = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        try {
            world->LoadSceneNow("Boot", LoadMode::Single, true);
            world->LoadSceneNow("GameMainNew");
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        world->Frame();
        MinistryMenusUI* entries = nullptr;
        for (Object* o : world->Objects())
            if (o->Name == "MinistryMenuCanvas") entries = o->GetComponent<MinistryMenusUI>();
        if (!entries) {
            state.SkipWithError("the nation layer has no ministry menu");
            return;
        }
        entries->MinistryOfState();
        entries->NationalBank();
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, world->Now() + GameSeconds());

        state.PauseTiming();
        if (NationalBankManager::Instance) dinars = NationalBankManager::Instance->Dinars;
        if (NationManager::Instance) {
            people = NationManager::Instance->PopulationTotal;
            loyalty = NationManager::Instance->NationalRegimeLoyalty;
        }
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "ministries");
    state.counters["dinars_M"] = dinars;
    state.counters["people"] = people;
    state.counters["loyalty"] = loyalty;
}
BENCHMARK(BM_MinistriesHalfHour)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
