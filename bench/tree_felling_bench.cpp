// A minute of game time of 40 soldiers felling trees, headless: the men stand in a block of 8 by 5
// round the player on the tree-cutting fixture's 64 m square of ground, which carries a tree every
// 4 m (256 trees), and he sends them all to the detail. Each looks for a free tree within 30 m
// every 8 s, walks to it, chops for 20 s and brings 2 wood. Reported per frame of the fixed frame
// time: the median, mean and worst, the peak memory, and the trees felled in the minute.
#include "BenchMinute.h"

#include <string>
#include <vector>

#include "camp/ResManager.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/World.h"
#include "squad/SoldierManager.h"
#include "world/TerrainModManager.h"

namespace {

constexpr int Across = 8, Deep = 5;
constexpr float Spacing = 2.5f, TreeSpacing = 4.f;
constexpr double GameSeconds = 60.0;

void BM_TreeFellingMinute(benchmark::State& state) {
    constexpr const char* scene = "tests/scenes/squad/trees_detail.json";
    const std::string repository = bench::FindRepository({scene, "data/templates/SoldierS.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/squad/trees_detail.json)");
        return;
    }
    std::vector<double> frameMs;
    double felled = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::SetUpScene(state, repository, scene, [&](World& w) {
            Terrain* terrain = nullptr;
            for (Object* o : w.Objects())
                if (o->Name == "Ground") terrain = o->GetComponent<Terrain>();
            if (!terrain || !TerrainModManager::Instance) return;
            TerrainModManager::Instance->TerrainMain = terrain;
            TerrainData& data = terrain->Data();
            data.SetTreePrototypes({TreePrototype{}, TreePrototype{}, TreePrototype{}});
            const int trees = static_cast<int>(64.f / TreeSpacing);
            for (int i = 0; i < trees; ++i)
                for (int j = 0; j < trees; ++j) {
                    TreeInstance tree;
                    tree.Position = Vector3((static_cast<float>(i) + 0.5f) / static_cast<float>(trees), 0.f,
                                            (static_cast<float>(j) + 0.5f) / static_cast<float>(trees));
                    tree.PrototypeIndex = (i + j) % 3;
                    data.AddTreeInstance(tree);
                }
            for (int a = 0; a < Across; ++a)
                for (int d = 0; d < Deep; ++d)
                    w.Instantiate("SoldierS",
                                  {Spacing * (static_cast<float>(a) - (Across - 1) / 2.f), 0.05f,
                                   Spacing * (static_cast<float>(d) - (Deep - 1) / 2.f) + 3.f},
                                  Math::Euler({0.f, 0.f, 0.f}));
        });
        if (!world) return;
        // His command sphere lists the men, then the order goes out.
        for (int i = 0; i < 3; ++i) world->Frame();
        if (SoldierManager::Instance) SoldierManager::Instance->SoldiersNearCutTreesCommand();
        const float woodBefore = ResManager::Instance ? ResManager::Instance->Wood : 0.f;
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds);

        state.PauseTiming();
        felled = ResManager::Instance ? (ResManager::Instance->Wood - woodBefore) / 2.0 : 0.0;
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "tree_felling_40");
    state.counters["trees_felled"] = felled;
}
BENCHMARK(BM_TreeFellingMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
