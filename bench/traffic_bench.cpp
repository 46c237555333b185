// A minute of game time of the civilian road traffic at its cap of 80 round a player driving at
// 15 m/s along a grid of roads, headless: every 6 s the pool fills the nodes 150 to 350 m round him,
// making vehicles or taking them back from the pool; the road drivers steer node to node and the
// vehicles he leaves 400 m behind go back to the pool. Reported per frame of the fixed 1/30 s frame
// time: the median, mean and worst, the peak memory, the vehicles driving at the end and the
// most the pool's two lists held at once.
#include "BenchMinute.h"

#include <algorithm>
#include <string>

#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "vehicles/VehicleManager.h"

namespace {

constexpr const char* Fixture = "tests/scenes/vehicles/traffic_grid.json";
constexpr double GameSeconds = 60.0;
constexpr float DriveSpeed = 15.f;                 // m/s along +x

void BM_TrafficMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/VQ_OilTankerT1.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/vehicles/traffic_grid.json)");
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::SetUpScene(state, repository, Fixture, [](World&) {});
        if (!world) return;
        std::size_t most = 0;
        double last = world->Now();
        state.ResumeTiming();

        // He drives on between frames, outside their time, as his car would carry him.
        frameMs = bench::TimedFrames(*world, GameSeconds, [&] {
            const double now = world->Now();
            if (Object* player = PlayerMotor::Player.Get()) {
                Transform& t = player->GetTransform();
                t.SetPosition(t.Position() + Vector3(DriveSpeed * static_cast<float>(now - last), 0.f, 0.f));
            }
            last = now;
            if (const VehicleManager* pool = VehicleManager::Instance)
                most = std::max(most, pool->Vehicles.size() + pool->VehiclesInPool.size());
        });

        state.PauseTiming();
        if (const VehicleManager* pool = VehicleManager::Instance) {
            state.counters["vehicles_driving"] = static_cast<double>(pool->Vehicles.size());
            state.counters["cap"] = pool->MaxVehicles;
        }
        state.counters["vehicles_listed_most"] = static_cast<double>(most);
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "traffic_80");
}
BENCHMARK(BM_TrafficMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
