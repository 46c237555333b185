// The terrain engine's costs: height queries, a crater-sized block write with the collider's
// refresh (and with the mesh chunks rebuilt after it), and trees added one at a time to a terrain
// that already holds tens of thousands.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "PeakMemory.h"
#include "platform/Noise.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Terrain.h"
#include "platform/TerrainCollider.h"
#include "platform/TerrainData.h"
#include "platform/World.h"

namespace {

// Rolling ground from Perlin noise, its corner at the world's origin.
struct Ground {
    World W;
    Object& O = W.CreateObject("Ground");
    Terrain& T = *O.AddComponent<Terrain>();

    Ground(int resolution, Vector3 size, bool collider) {
        T.SetData(std::make_shared<TerrainData>(TerrainData::Settings{resolution, size, resolution - 1, resolution - 1}));
        HeightBlock heights(resolution, resolution);
        for (int r = 0; r < resolution; ++r)
            for (int c = 0; c < resolution; ++c)
                heights(r, c) = 0.1f + 0.3f * Noise::Perlin(0.01f * static_cast<float>(r), 0.01f * static_cast<float>(c));
        T.Data().SetHeights(heights);
        T.Data().SetTreePrototypes({TreePrototype{}, TreePrototype{}, TreePrototype{}});
        if (collider) O.AddComponent<TerrainCollider>();
        W.Frame();
        T.Mesh().TakeDirtyChunks();
    }
};

std::vector<TreeInstance> RandomTrees(int count, std::mt19937& rng) {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    std::vector<TreeInstance> trees(static_cast<std::size_t>(count));
    for (TreeInstance& t : trees) {
        t.Position = {u(rng), 0.f, u(rng)};
        t.WidthScale = t.HeightScale = 0.8f + 0.2f * u(rng);
        t.PrototypeIndex = static_cast<int>(u(rng) * 2.99f);
    }
    return trees;
}

void HeightQueries(benchmark::State& state) {
    Ground g(1025, {1000.f, 600.f, 1000.f}, false);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> u(0.f, 1000.f);
    std::vector<Vector3> points(4096);
    for (Vector3& p : points) p = {u(rng), 0.f, u(rng)};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.T.SampleHeight(points[i]));
        i = (i + 1) & (points.size() - 1);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    bench::ReportPeakMemory(state);
}
BENCHMARK(HeightQueries);

// A crater: read a 33 x 33 block, lower it, write it back; the collider feels it at once. A busy
// world adds 5,000 objects, one in ten a body asleep on the ground, for the collider to wake.
void CraterBlock(benchmark::State& state, bool rebuildMesh, bool busy) {
    Ground g(513, {500.f, 300.f, 500.f}, true);
    TerrainData& d = g.T.Data();
    if (busy) {
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> u(0.f, 500.f);
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 5000; ++i) {
            Object& o = g.W.CreateObject("Thing");
            Vector3 at(u(rng), 0.f, u(rng));
            at.y = g.T.SampleHeight(at) + 0.5f;
            o.GetTransform().SetPosition(at);
            if (i % 10 != 0) continue;
            o.AddComponent<SphereCollider>()->Radius = 0.5f;
            bodies.push_back(o.AddComponent<Rigidbody>());
        }
        g.W.Frame();
        for (Rigidbody* b : bodies) b->Sleep();
    }
    int step = 0;
    for (auto _ : state) {
        const int x = 16 + (step * 37) % 448, y = 16 + (step * 53) % 448;
        ++step;
        HeightBlock block = d.GetHeights(x, y, 33, 33);
        for (float& h : block.Cells) h -= 0.0005f;
        d.SetHeights(x, y, block);
        if (rebuildMesh) benchmark::DoNotOptimize(g.T.Mesh().TakeDirtyChunks());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    bench::ReportPeakMemory(state);
}
void CraterBlockWithCollider(benchmark::State& state) { CraterBlock(state, false, false); }
void CraterBlockWithColliderAndMesh(benchmark::State& state) { CraterBlock(state, true, false); }
void CraterBlockWithColliderInABusyWorld(benchmark::State& state) { CraterBlock(state, false, true); }
BENCHMARK(CraterBlockWithCollider);
BENCHMARK(CraterBlockWithColliderAndMesh);
BENCHMARK(CraterBlockWithColliderInABusyWorld);

// 1,000 trees added one by one (each shown at once) to a terrain holding 49,000.
void AddThousandTrees(benchmark::State& state) {
    Ground g(513, {500.f, 300.f, 500.f}, false);
    TerrainData& d = g.T.Data();
    std::mt19937 rng(2);
    const std::vector<TreeInstance> planted = RandomTrees(49000, rng);
    const std::vector<TreeInstance> added = RandomTrees(1000, rng);
    for (auto _ : state) {
        state.PauseTiming();
        d.SetTreeInstances(planted);
        d.TakeChangedTreeCells();
        state.ResumeTiming();
        for (const TreeInstance& t : added) d.AddTreeInstance(t);
        benchmark::DoNotOptimize(d.TakeChangedTreeCells());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
    bench::ReportPeakMemory(state);
}
BENCHMARK(AddThousandTrees)->Unit(benchmark::kMicrosecond);

} // namespace
