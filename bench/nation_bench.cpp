// A minute of game time in a town of 300 residential buildings within 200 m of the player, in a
// nation whose population equals its housing, by day, headless: the buildings' timers, the
// residents they let out (up to the civilians' cap of the scene data, and once with the cap at
// 600) walking about as bodies with brains. Reported per frame of the fixed 1/30 s frame time: the
// median and the worst, with the residents out at the end.
#include <cmath>
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "government/CivilianManager.h"
#include "government/NationManager.h"
#include "nation/BuildingControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace {

constexpr int Buildings = 300;
constexpr double GameSeconds = 60.0;
constexpr const char* Fixture = "tests/scenes/nation/plots_residents.json";

const char* const Kinds[] = {"HouseTraditional", "Residential2FlSand", "Residential2FlWhite", "Residential4FlSand",
                             "Residential4FlWhite", "ResidentialItalBlockLow", "ResidentialItalBlockMed",
                             "ResidentialItalBlockHigh", "ResidentialCityBlock", "ResidentialTowerBlock"};

// Rings of buildings round the player, 24 m apart along each ring, from 30 m out.
void BuildTown(World& world) {
    int made = 0;
    for (float radius = 30.f; made < Buildings; radius += 24.f) {
        const int onRing = static_cast<int>(2.f * 3.14159265f * radius / 24.f);
        for (int i = 0; i < onRing && made < Buildings; ++i, ++made) {
            const float angle = 2.f * 3.14159265f * static_cast<float>(i) / static_cast<float>(onRing);
            const Vector3 at(radius * std::sin(angle), 0.f, radius * std::cos(angle));
            world.Instantiate(Kinds[made % std::size(Kinds)], at, Math::Euler({0.f, angle * 57.2957795f, 0.f}));
        }
    }
}

void BM_TownMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/TentCamp.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the residents' fixture)");
        return;
    }
    std::vector<double> frameMs;
    size_t out = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        try {
            world->LoadSceneNow(repository + "/" + Fixture);
            BuildTown(*world);
            world->Frame();
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        NationManager::Instance->PopulationTotal = NationManager::Instance->HousingCapacity;
        if (state.range(0) > 0) CivilianManager::Instance->MaxCiviliansDeployed = static_cast<int>(state.range(0));
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds);

        state.PauseTiming();
        out = 0;
        for (const Object* o : world->Objects())
            if (const BuildingControl* b = o->GetComponent<BuildingControl>()) out += b->ResidentsSpawned.size();
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "town_cap_" + std::to_string(state.range(0)));
    state.counters["residents_out"] = static_cast<double>(out);
}
// 0: the scene data's cap on civilians out.
BENCHMARK(BM_TownMinute)->Arg(0)->Arg(600)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
