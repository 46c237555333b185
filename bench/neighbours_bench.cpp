// Ten minutes of game time with the six neighbours at war, headless: 30 infantry barracks and six
// tank barracks raising their columns every 10 s, recruiting every 240 s, and the three air forces'
// strikes at the player, who walks a circle of 200 m. Reported per frame of the fixed frame time:
// median, mean and worst, with the columns raised at the end.
#include <cmath>
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/NeighbourManagers.h"

namespace {

constexpr double GameSeconds = 600.0;
constexpr const char* Fixture = "tests/scenes/foreign/neighbour_war.json";

void MoveThePlayer(const World& world) {
    const float angle = 2.f * 3.14159265f * static_cast<float>(world.Now() / 120.0);
    if (PlayerMotor::Instance) PlayerMotor::Instance->GetTransform().SetPosition({200.f * std::sin(angle), 0.05f, 200.f * std::cos(angle)});
}

template <typename T> std::size_t Columns() {
    const T* m = T::Instance;
    return m ? m->LightVehicleArmyConvoys.size() + m->TankArmyConvoys.size() : 0;
}

void BM_NeighboursAtWar(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/MIG23.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the neighbours' fixture)");
        return;
    }
    std::vector<double> frameMs;
    std::size_t columns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::SetUpScene(state, repository, Fixture, [](World&) {});
        if (!world) return;
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds, [&] { MoveThePlayer(*world); });

        state.PauseTiming();
        columns = Columns<TunisiaManager>() + Columns<AlgeriaManager>() + Columns<NigerManager>() + Columns<ChadManager>() +
                  Columns<SudanManager>() + Columns<EgyptManager>();
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "neighbours");
    state.counters["columns"] = static_cast<double>(columns);
}
BENCHMARK(BM_NeighboursAtWar)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
