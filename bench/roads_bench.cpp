// A minute of game time on the nation's roads, headless: the nation layer of a new game with some
// 400 road nodes, the civilian traffic at its cap of 50 and 20 camels and carts, round a player
// driving at 15 m/s round a square of 300 m on the field. Reported per frame of the fixed 1/30 s
// frame time: the median, mean and worst, the peak memory, and at the end the nodes, vehicles,
// camels and carts on the roads.
#include "BenchMinute.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadManager.h"
#include "vehicles/CamelManager.h"
#include "vehicles/VehicleManager.h"

namespace {

constexpr const char* Fixture = "tests/scenes/roads/bench.json";
constexpr double GameSeconds = 60.0;
constexpr float DriveSpeed = 15.f;             // m/s
constexpr float Side = 300.f;                  // the square he drives round, centred on the field

// Where he is after driving that far round the square, from its south-west corner anticlockwise.
Vector3 RoundTheSquare(float metres) {
    const float along = std::fmod(metres, 4.f * Side), half = Side / 2.f;
    const int leg = static_cast<int>(along / Side);
    const float d = along - static_cast<float>(leg) * Side;
    switch (leg) {
    case 0: return {-half + d, 2.5f, -half};
    case 1: return {half, 2.5f, -half + d};
    case 2: return {half - d, 2.5f, half};
    default: return {-half, 2.5f, half - d};
    }
}

void BM_RoadsMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/scenes/GameMainNew.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/roads/bench.json)");
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::SetUpScene(state, repository, Fixture, [](World&) {});
        if (!world) return;
        const double start = world->Now();
        state.ResumeTiming();

        // He drives on between frames, outside their time, as his car would carry him.
        frameMs = bench::TimedFrames(*world, start + GameSeconds, [&] {
            if (Object* player = PlayerMotor::Player.Get())
                player->GetTransform().SetPosition(RoundTheSquare(DriveSpeed * static_cast<float>(world->Now() - start)));
        });

        state.PauseTiming();
        if (const RoadManager* roads = RoadManager::Instance)
            state.counters["road_nodes"] = static_cast<double>(roads->RoadWaypoints.size());
        if (const VehicleManager* pool = VehicleManager::Instance)
            state.counters["vehicles_driving"] = static_cast<double>(pool->Vehicles.size());
        if (const CamelManager* camels = CamelManager::Instance)
            state.counters["camels_and_carts"] = static_cast<double>(camels->TrafficCamels.size());
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "roads");
}
BENCHMARK(BM_RoadsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
