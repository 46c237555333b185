// A minute of game time of 60 warships fighting under their own brains, headless: 30 Finnish ships
// (torpedo boats and steamers) in a line facing 30 Soviet steamers 250 m off across open sea, every
// one with its ship sensor, land sensor, feelers and batteries, taken over by their AI 30 s after the
// start (untimed), then timed. Reported per frame of the fixed 1/30 s frame time: the median, mean
// and worst, the peak memory, and the outcome of the timed minute: the distance sailed, the hits
// taken and the ships destroyed.
#include "BenchMinute.h"

#include <string>
#include <vector>

#include "naval/IroncladControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace {

constexpr int PerSide = 30;
constexpr float Spacing = 60.f, Gap = 250.f;
constexpr double AIStart = 31.0, GameSeconds = 60.0;

void BM_NavalFightMinute(benchmark::State& state) {
    const std::string repository =
        bench::FindRepository({"tests/scenes/naval/motion.json", "data/templates/TorpedoBoatFIN.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/naval/motion.json)");
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        bench::Tally<IroncladControl> tally(*world, {});
        try {
            world->LoadSceneNow(repository + "/tests/scenes/naval/motion.json");
            for (int i = 0; i < 2 * PerSide; ++i) {
                const bool finnish = i < PerSide;
                const float x = Spacing * static_cast<float>(i % PerSide) - 900.f;
                const Vector3 at(x, 0.f, finnish ? 500.f : 500.f + Gap);
                const char* kind = finnish && i % 2 == 0 ? "TorpedoBoatFIN" : "SteamerGunboatRUS";
                Object* ship = world->Instantiate(kind, at, Math::Euler({0.f, finnish ? 0.f : 180.f, 0.f}));
                if (IroncladControl* control = ship ? ship->GetComponent<IroncladControl>() : nullptr) {
                    control->PassiveShip = false;
                    control->Faction = finnish ? 1 : 2;
                    tally.Add(control);
                }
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
    bench::ReportFrames(state, frameMs, "naval_fight_60");
}
BENCHMARK(BM_NavalFightMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
