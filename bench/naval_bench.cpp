// A minute of game time of 60 warships under their own sailing, headless: steamer gunboats,
// flagships and Finnish ironclads on a 100 m grid of open sea, each with its own helm, taken over by
// their AI 30 s after the start (untimed), then timed. Reported per frame of the fixed 1/30 s frame
// time: the median, mean and worst, the peak memory, and the outcome of the timed minute: the
// distance sailed, the hits taken and the ships destroyed.
#include "BenchMinute.h"

#include <string>
#include <vector>

#include "naval/IroncladControl.h"
#include "naval/IroncladMotor.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace {

constexpr int Ships = 60, PerRow = 10;
constexpr float Spacing = 100.f;
constexpr double AIStart = 31.0, GameSeconds = 60.0;

void BM_WarshipsMinute(benchmark::State& state) {
    const std::string repository =
        bench::FindRepository({"tests/scenes/naval/motion.json", "data/templates/SteamerGunboatRUS.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/naval/motion.json)");
        return;
    }
    const char* kinds[] = {"SteamerGunboatRUS", "FlagshipRUS", "IroncladFIN"};
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        bench::Tally<IroncladControl> tally(*world, {});
        try {
            world->LoadSceneNow(repository + "/tests/scenes/naval/motion.json");
            for (int i = 0; i < Ships; ++i) {
                const Vector3 at(Spacing * static_cast<float>(i % PerRow), 0.f, 300.f + Spacing * static_cast<float>(i / PerRow));
                Object* ship = world->Instantiate(kinds[i % 3], at, Math::Euler({0.f, Random::Range(0.f, 360.f), 0.f}));
                // The templates lie passive, having no brain; here the motor sails each on a fixed helm.
                if (IroncladControl* control = ship ? ship->GetComponent<IroncladControl>() : nullptr) {
                    control->PassiveShip = false;
                    tally.Add(control);
                }
                if (IroncladMotor* motor = ship ? ship->GetComponent<IroncladMotor>() : nullptr)
                    motor->TurnLeftRight = Random::Range(-0.3f, 0.3f);
            }
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        world->RunSeconds(AIStart);
        tally.Observe();
        tally.Restart();                       // the timed minute counts from here
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, AIStart + GameSeconds, [&] { tally.Observe(); });

        state.PauseTiming();
        tally.Report(state);
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "warships_60");
}
BENCHMARK(BM_WarshipsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
