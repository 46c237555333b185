// A minute of game time in a town of 300 residential buildings within 200 m of the player, in a
// nation whose population equals its housing, by day, headless: the buildings' timers, the
// residents they let out (up to the civilians' cap of the scene data, and once with the cap at
// 600) walking about as bodies with brains. Reported per frame of the fixed 1/30 s frame time: the
// median and the worst, with the residents out at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "government/CivilianManager.h"
#include "government/NationManager.h"
#include "nation/BuildingControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace fs = std::filesystem;

namespace {

constexpr int Buildings = 300;
constexpr double GameSeconds = 60.0;
constexpr const char* Fixture = "tests/scenes/nation/plots_residents.json";

const char* const Kinds[] = {"HouseTraditional", "Residential2FlSand", "Residential2FlWhite", "Residential4FlSand",
                             "Residential4FlWhite", "ResidentialItalBlockLow", "ResidentialItalBlockMed",
                             "ResidentialItalBlockHigh", "ResidentialCityBlock", "ResidentialTowerBlock"};

std::string FindRepository() {
    std::vector<fs::path> candidates = {".", "../.."};
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(exe.parent_path() / "../..");
    for (const fs::path& dir : candidates)
        if (fs::is_regular_file(dir / Fixture, ec) && fs::is_regular_file(dir / "data/templates/TentCamp.json", ec))
            return dir.lexically_normal().string();
    return {};
}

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
    const std::string repository = FindRepository();
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the residents' fixture)");
        return;
    }
    std::vector<double> frameMs;
    size_t out = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Random::Seed(1);
        World::Options options;
        options.DataDir = repository + "/data";
        auto world = std::make_unique<World>(options);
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

        frameMs.clear();
        while (world->Now() < GameSeconds) {
            const auto start = std::chrono::steady_clock::now();
            world->Frame();
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }

        state.PauseTiming();
        out = 0;
        for (const Object* o : world->Objects())
            if (const BuildingControl* b = o->GetComponent<BuildingControl>()) out += b->ResidentsSpawned.size();
        world.reset();
        state.ResumeTiming();
    }
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["ms_per_frame_median"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() / 2];
    state.counters["ms_per_frame_worst"] = frameMs.empty() ? 0.0 : frameMs.back();
    state.counters["residents_out"] = static_cast<double>(out);
}
// 0: the scene data's cap on civilians out.
BENCHMARK(BM_TownMinute)->Arg(0)->Arg(600)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
