// A minute of game time of the nation's street life and farms, headless: 2000 street lights on a
// grid of 1 km, 50 pivot farms (half by an oasis, half dry) and 20 orchards counting the trees of
// a 2 km stretch of ground planted with 50 000 fruit trees and acacias, with the player walking a
// loop among the orchards at 4 m/s so that they recount as he comes. The clock runs at 600 game
// seconds to the second from 5 in the afternoon, so the lights come on during the minute. Reported per
// frame of the fixed frame time: the median, the mean and the worst, and the outcome: the lights
// lit at the end and the trees the orchards counted.
#include <cmath>
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "nation/LightControl.h"
#include "nation/OrchardFarmControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr double GameSeconds = 60.0;
constexpr const char* Fixture = "tests/scenes/nation/farm_bench.json";
constexpr int Lights = 2000, PivotFarms = 50, Orchards = 20, Trees = 50000;
constexpr float Ground = 2000.f;

// The trees of every kind the orchards count, spread evenly by a fixed step over the ground.
void PlantTrees(World& world) {
    Terrain* terrain = nullptr;
    for (Object* o : world.Objects())
        if (o->Name == "OrchardGround") terrain = o->GetComponent<Terrain>();
    if (!terrain) throw DataError("farm bench: the fixture has no OrchardGround terrain");
    terrain->GetTransform().SetPosition(Vector3(-Ground / 2.f, 0.f, -Ground / 2.f));
    TerrainData& data = terrain->Data();
    data.SetSize(Vector3(Ground, 30.f, Ground));
    data.SetTreePrototypes(std::vector<TreePrototype>(8));
    std::vector<TreeInstance> trees(Trees);
    for (int i = 0; i < Trees; ++i) {
        trees[i].Position = Vector3(std::fmod(0.618034f * static_cast<float>(i), 1.f), 0.f,
                                    (static_cast<float>(i) + 0.5f) / static_cast<float>(Trees));
        trees[i].PrototypeIndex = i % 8;
    }
    data.SetTreeInstances(std::move(trees));
}

void BuildFarms(World& world) {
    PlantTrees(world);
    const Quaternion level(1.f, 0.f, 0.f, 0.f);
    for (int i = 0; i < Lights; ++i)
        world.Instantiate("StreetLight", Vector3(-500.f + 22.f * static_cast<float>(i % 45), 0.f, -500.f + 22.f * static_cast<float>(i / 45)), level);
    for (int i = 0; i < PivotFarms; ++i) {
        const float x = -450.f + 100.f * static_cast<float>(i % 10), z = (i < 25 ? -300.f : 300.f) + 60.f * static_cast<float>(i / 10 % 3);
        world.Instantiate("PivotFarm", Vector3(i < 25 ? x - 600.f : x, 0.f, z), level);
    }
    for (int i = 0; i < Orchards; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / Orchards;
        world.Instantiate("OrchardFarm", Vector3(120.f * std::sin(a), 0.f, 120.f * std::cos(a) - 100.f), level);
    }
}

void BM_FarmsMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/StreetLight.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the farm bench fixture)");
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::SetUpScene(state, repository, Fixture, BuildFarms);
        if (!world) return;
        Object* player = PlayerMotor::Player.Get();
        state.ResumeTiming();

        // A loop of 120 m radius at 4 m/s, through the ring of orchards.
        frameMs = bench::TimedFramesWalkingLoop(*world, GameSeconds, player, 120.f, 4.f, Vector3(0.f, 0.05f, -100.f));

        state.PauseTiming();
        // The outcome: the lights lit by the night and the trees the orchards counted last.
        double lit = 0, counted = 0;
        for (Object* o : world->Objects()) {
            if (const LightControl* light = o->GetComponent<LightControl>()) lit += light->LightObject && light->LightObject->ActiveSelf();
            if (const OrchardFarmControl* orchard = o->GetComponent<OrchardFarmControl>())
                counted += orchard->DatePalmsNear + orchard->OliveTreesNear + orchard->BananaPalmsNear + orchard->AcaciaTreesNear;
        }
        state.counters["lights_lit"] = lit;
        state.counters["orchard_trees"] = counted;
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "farms");
}
BENCHMARK(BM_FarmsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
