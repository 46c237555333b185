// A minute of game time in an oil and water network of 200 pump jacks, 40 hubs, 20 pumping
// stations, 20 reservoirs and 10 drilling rigs spread over 1 km, with the player walking a loop
// among them at 4 m/s, headless: every facility's 2 s checks against the registries and the
// player, the wells' 10 s steps, the rigs' bits going down. Reported per frame of the fixed frame
// time: the median, the mean and the worst.
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr double GameSeconds = 60.0;
constexpr const char* Fixture = "tests/scenes/nation/oil_network.json";

// Each kind on a grid of its own, offset so that kinds mix: wells every 50 m, the rest wider.
void BuildNetwork(World& world) {
    const auto grid = [&](const char* kind, int count, int perRow, float spacing, Vector3 offset) {
        for (int i = 0; i < count; ++i) {
            const Vector3 at = offset + Vector3(static_cast<float>(i % perRow) * spacing, 0.f,
                                                static_cast<float>(i / perRow) * spacing);
            world.Instantiate(kind, at, Quaternion(1.f, 0.f, 0.f, 0.f));
        }
    };
    grid("OilWellPumpJack", 150, 15, 50.f, {-350.f, 0.f, -250.f});
    grid("WaterWellPumpJack", 50, 10, 70.f, {-320.f, 0.f, -220.f});
    grid("OilPipelineManifold", 30, 6, 120.f, {-330.f, 0.f, -230.f});
    grid("WaterPipelineManifold", 10, 5, 140.f, {-300.f, 0.f, -200.f});
    grid("OilPumpingStation", 12, 4, 200.f, {-310.f, 0.f, -210.f});
    grid("WaterPumpingStation", 8, 4, 200.f, {-290.f, 0.f, -190.f});
    grid("WaterReservoir", 20, 5, 150.f, {-280.f, 0.f, -180.f});
    grid("ExplorationDrillRig", 10, 5, 160.f, {-340.f, 0.f, -240.f});
}

void BM_OilNetworkMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/OilWellPumpJack.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the oil network fixture)");
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        try {
            world->LoadSceneNow(repository + "/" + Fixture);
            BuildNetwork(*world);
            world->Frame();
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        Object* player = PlayerMotor::Player.Get();
        state.ResumeTiming();

        // A loop of 120 m radius at 4 m/s: he passes in and out of many panels' reach.
        frameMs = bench::TimedFramesWalkingLoop(*world, GameSeconds, player, 120.f, 4.f, Vector3(0.f, 0.05f, -100.f));

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "oil_network");
}
BENCHMARK(BM_OilNetworkMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
