// Ten minutes of game time of strategic convoys, headless: 60 convoys (30 rebel, 30 home) hopping
// over a grid of 400 road nodes 100 m apart, and the player driving across it back and forth at
// 15 m/s, so that columns put their forces on the road ahead of him and end behind him; columns
// of the two sides sharing a node fight it out. Reported
// per frame of the fixed frame time: the median, mean and worst, the peak memory, and at the end the
// convoys left and the vehicles they put on the road.
#include "BenchMinute.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "government/RegimeStrategyManager.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "vehicles/TankControl.h"

namespace {

constexpr const char* Fixture = "tests/scenes/armies/convoy_noroad.json";
constexpr double GameSeconds = 600.0;
constexpr int Side = 20;                       // nodes a side
constexpr float Spacing = 100.f;               // metres between nodes
constexpr int Convoys = 60;
constexpr float DriveSpeed = 15.f;             // m/s

float Coordinate(int i) { return (static_cast<float>(i) - (Side - 1) / 2.f) * Spacing; }

// A grid of two-way roads, each node linked East, West, North, South where a neighbour is.
void LayRoads(World& world) {
    std::vector<RoadControl*> nodes;
    for (int z = 0; z < Side; ++z)
        for (int x = 0; x < Side; ++x) {
            Object& o = world.CreateObject("Node" + std::to_string(z * Side + x));
            o.GetTransform().SetPosition({Coordinate(x), 0.f, Coordinate(z)});
            nodes.push_back(o.AddComponent<RoadControl>());
        }
    auto at = [&](int x, int z) { return x < 0 || z < 0 || x >= Side || z >= Side ? Ref<RoadControl>() : Ref<RoadControl>(nodes[z * Side + x]); };
    for (int z = 0; z < Side; ++z)
        for (int x = 0; x < Side; ++x) {
            RoadControl& node = *nodes[z * Side + x];
            node.Neighbours = {at(x + 1, z), at(x - 1, z), at(x, z + 1), at(x, z - 1)};
            node.RoadConnections = node.LinkCount();
        }
}

// The convoys, each on a node of its own spread over the grid, in its side's list.
void FormConvoys(World& world) {
    for (int i = 0; i < Convoys; ++i) {
        const int node = (i * 397) % (Side * Side);
        Object& o = world.CreateObject("Convoy" + std::to_string(i));
        o.GetTransform().SetPosition({Coordinate(node % Side), 0.f, Coordinate(node / Side)});
        ArmyNavi& convoy = *o.AddComponent<ArmyNavi>();
        convoy.faction = i % 2 ? 2 : 1;
        convoy.SpeedkmH = 30.f;
        convoy.AttackRange = 100.f;            // they meet only on a node they share
        if (convoy.faction == 1) RebelStrategyManager::Instance->RebelArmies.emplace_back(&convoy);
        else RegimeStrategyManager::Instance->LightVehicleArmyConvoys.emplace_back(&convoy);
    }
}

// Across the grid from west to east and back, along its middle.
Vector3 AcrossTheGrid(float metres) {
    const float width = Coordinate(Side - 1) - Coordinate(0);
    const float along = std::fmod(metres, 2.f * width);
    return {Coordinate(0) + (along < width ? along : 2.f * width - along), 0.5f, 0.f};
}

void BM_ArmiesTenMinutes(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/scenes/GameMainNew.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/armies/convoy_noroad.json)");
        return;
    }
    const double gameSeconds = std::getenv("FRONTLINE_BENCH_SECONDS") ? std::atof(std::getenv("FRONTLINE_BENCH_SECONDS")) : GameSeconds;
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::SetUpScene(state, repository, Fixture, [](World& w) {
            LayRoads(w);
            FormConvoys(w);
        });
        if (!world) return;
        const double start = world->Now();
        state.ResumeTiming();

        // He drives on between frames, outside their time, as his car would carry him.
        frameMs = bench::TimedFrames(*world, start + gameSeconds, [&] {
            if (Object* player = PlayerMotor::Player.Get())
                player->GetTransform().SetPosition(AcrossTheGrid(DriveSpeed * static_cast<float>(world->Now() - start)));
        });

        state.PauseTiming();
        int convoys = 0, vehicles = 0;
        for (Object* o : world->Objects())
            if (const ArmyNavi* convoy = o->GetComponent<ArmyNavi>()) {
                ++convoys;
                vehicles += static_cast<int>(convoy->LightVehiclesSpawned.size() + convoy->TanksSpawned.size());
            }
        state.counters["convoys_left"] = convoys;
        state.counters["their_vehicles"] = vehicles;
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "armies");
}
BENCHMARK(BM_ArmiesTenMinutes)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
