// A minute of game time of 50 AI vehicles a side fighting, headless: T-26 tanks of side 2 and
// Panzer III tanks of side 1 facing each other in two lines 120 m apart on the vehicle yard, their
// sensors pulsing, their turrets laying and their guns firing. Reported per frame of the fixed
// 1/30 s frame time: the median, mean and worst, the peak memory, and the outcome: the distance
// driven, the shots fired (shells and machine-gun bullets), the hits taken and the tanks destroyed.
#include "BenchMinute.h"

#include <string>
#include <vector>

#include "platform/Object.h"
#include "vehicles/TankControl.h"
#include "platform/World.h"

namespace {

constexpr int PerSide = 50, PerRow = 25;
constexpr float Spacing = 12.f, Apart = 120.f;
constexpr double GameSeconds = 60.0;

void BM_VehiclesMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({"tests/scenes/vehicles/yard.json", "data/templates/T26RUS.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/vehicles/yard.json)");
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<TankControl*> tanks;
        auto world = bench::SetUpScene(state, repository, "tests/scenes/vehicles/yard.json", [&](World& w) {
            for (int i = 0; i < PerSide; ++i) {
                const float x = Spacing * static_cast<float>(i % PerRow - PerRow / 2);
                const float row = 10.f * static_cast<float>(i / PerRow);
                for (Object* tank : {w.Instantiate("T26RUS", {x, 0.3f, 200.f - row}, Math::Euler({0.f, 0.f, 0.f})),
                                     w.Instantiate("PanzerIII", {x, 0.3f, 200.f + Apart + row}, Math::Euler({0.f, 180.f, 0.f}))})
                    if (tank) tanks.push_back(tank->GetComponent<TankControl>());
            }
        });
        if (!world) return;
        bench::Tally<TankControl> tally(*world, {"TankShell", "VehicleMGBullet"});
        for (TankControl* tank : tanks) tally.Add(tank);
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds, [&] { tally.Observe(); });

        state.PauseTiming();
        tally.Report(state);
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "vehicles_100");
}
BENCHMARK(BM_VehiclesMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
