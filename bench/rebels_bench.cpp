// Thirty minutes of game time of the rebels' strategy at elite pace (a pass every 20 s), headless:
// 300 rebels and 100 rebel pickups in play at the start, half of each near the player and half
// far out, where their distance switches turn them off and the 1 s clean-up then destroys them;
// the passes raise what they raise meanwhile. Reported per frame of the fixed frame time: the
// median, mean and worst, the peak memory, and at the end what stands on the rebels' lists.
// FRONTLINE_BENCH_SECONDS=N runs N seconds of game time instead, for a quick look.
#include "BenchMinute.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelStrategyManager.h"
#include "vehicles/TankControl.h"

namespace {

constexpr const char* Fixture = "tests/scenes/rebels/strategy_field.json";
constexpr double GameSeconds = 1800.0;
constexpr int Rebels = 300, Vehicles = 100;
constexpr float ElitePeriod = 20.f;

// Half of each 100 to 150 m round the player, half 900 to 1200 m out, on the golden angle.
void Deploy(World& world) {
    auto place = [&](const char* kind, int i, int count) {
        const bool far = i >= count / 2;
        const float angle = 2.3999632f * static_cast<float>(i);
        const float radius = far ? 900.f + 300.f * static_cast<float>(i % 10) / 10.f : 100.f + 5.f * static_cast<float>(i % 10);
        return world.Instantiate(kind, Vector3(radius * std::sin(angle), 0.5f, radius * std::cos(angle)), Quaternion(1.f, 0.f, 0.f, 0.f));
    };
    for (int i = 0; i < Rebels; ++i) place("RebelT1", i, Rebels);
    // The near pickups stand on the list as the raids that bring them list them; the far ones join
    // the switched-off list by themselves.
    for (int i = 0; i < Vehicles; ++i)
        if (Object* pickup = place("PickupS5UB16", i, Vehicles); pickup && i < Vehicles / 2 && RebelStrategyManager::Instance)
            if (TankControl* tank = pickup->GetComponent<TankControl>()) RebelStrategyManager::Instance->VehiclesDeployed.emplace_back(tank);
}

void BM_RebelStrategyElite(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/RebelT1.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/rebels/strategy_field.json)");
        return;
    }
    const char* seconds = std::getenv("FRONTLINE_BENCH_SECONDS");
    const double gameSeconds = seconds && *seconds ? std::atof(seconds) : GameSeconds;
    std::vector<double> frameMs;
    std::size_t deployed = 0, vehicles = 0, cities = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayerMotor::PlayerPos = Vector3(0.f);
        auto world = bench::SetUpScene(state, repository, Fixture, [](World& w) { Deploy(w); });
        if (!world) return;
        if (RebelStrategyManager* rebels = RebelStrategyManager::Instance) {
            rebels->MainTimerSecs = ElitePeriod;
            rebels->RestartRoutine("MainTimer");
        }
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, gameSeconds);

        state.PauseTiming();
        if (const RebelStrategyManager* rebels = RebelStrategyManager::Instance) {
            deployed = rebels->RebelsDeployed.size() + rebels->RebelsDeployedDisabled.size();
            vehicles = rebels->VehiclesDeployed.size() + rebels->VehiclesDeployedDisabled.size();
            cities = rebels->RebelCities.size();
        }
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "rebels_elite");
    state.counters["rebels_listed"] = static_cast<double>(deployed);
    state.counters["vehicles_listed"] = static_cast<double>(vehicles);
    state.counters["rebel_cities"] = static_cast<double>(cities);
}

} // namespace

BENCHMARK(BM_RebelStrategyElite)->Unit(benchmark::kMillisecond)->Iterations(1);
