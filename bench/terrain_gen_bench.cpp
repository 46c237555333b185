// The generated battlefield's ground: building it at the densest trees (heights, 44,000 tree
// attempts, grass and ground texture on the 2000 m, 1025-sample terrain), and 1,000 small bursts
// on it, each digging, scorching and looking at the trees near it for the ones it fells.
// Milliseconds each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchMinute.h"
#include "frame/GameManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "platform/World.h"
#include "world/TerrainCraterManager.h"
#include "world/TerrainSandboxGen.h"

namespace {

constexpr const char* Fixture = "tests/scenes/world/sandbox_ground.json";

// The ground scene loaded with the game state at tree density 4; null (and the run skipped) when
// it cannot be. The game state is started first, as the game's first scene starts it: its start
// step puts the sandbox settings back to their defaults, which would undo a choice made before.
std::unique_ptr<World> Ground(benchmark::State& state, std::string& repository) {
    repository = bench::FindRepository({Fixture});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the sandbox ground fixture)");
        return nullptr;
    }
    auto world = bench::NewWorld(repository);
    Object& game = world->CreateObject("GameManager");
    game.KeepAcrossLoads();
    GameManager* gm = game.AddComponent<GameManager>();
    world->Frame();
    gm->SandboxTerrainWater = gm->SandboxTerrainHills = 2.f;
    gm->SandboxTerrainTrees = 4.f;
    try {
        world->LoadSceneNow(repository + "/" + Fixture);
    } catch (const DataError& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
    return world;
}

void BM_GenerateSandboxTerrain(benchmark::State& state) {
    std::string repository;
    auto world = Ground(state, repository);
    if (!world) return;
    TerrainSandboxGen& gen = *TerrainSandboxGen::Instance;
    int trees = 0;
    for (auto _ : state) {
        gen.MaxPineTreeTotal = 16000;   // each run scales the scene's budgets afresh
        gen.MaxPineTreeTallTotal = 6000;
        gen.MaxBirchTreeTotal = 0;
        gen.LastTreePos = Vector3(0.f);
        gen.TerrainMain->Data().SetTreeInstances({});
        gen.GenerateTerrainHeightmap();
        gen.GenerateTrees();
        gen.GenerateGrass(0);
        gen.GenerateTextures();
        trees = gen.TerrainMain->Data().TreeInstanceCount();
    }
    state.counters["trees"] = trees;
    bench::ReportPeakMemory(state);
}
BENCHMARK(BM_GenerateSandboxTerrain)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ThousandSmallBursts(benchmark::State& state) {
    std::string repository;
    auto world = Ground(state, repository);
    if (!world) return;
    Terrain& ground = *TerrainSandboxGen::Instance->TerrainMain;
    TerrainCraterManager& craters = *TerrainCraterManager::Instance;
    craters.ActiveCraterTerrain = &ground;
    craters.SetOriginTerrain();
    const int trees = ground.Data().TreeInstanceCount();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const float x = Random::Range(-900.f, 900.f), z = Random::Range(-900.f, 900.f);
            craters.SmallExplosion(Vector3(x, ground.SampleHeight(Vector3(x, 0.f, z)) - 30.f, z), ground);
        }
    }
    state.counters["trees"] = trees;
    bench::ReportPeakMemory(state);
}
BENCHMARK(BM_ThousandSmallBursts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
