// Drawing a crowd on GameMain's ground at 1280 x 720 off-screen: 400 soldiers as jointed figures
// walking under their animators, against the same 400 as plain capsules, in one run. Each frame's
// draw submission (the renderer's frame on this thread, without waiting for the GPU) is timed in
// processor time; the counters give the median, mean and worst of each scene and the ratio of the
// figures' median to the capsules'. The figures' parts share their meshes across the crowd, so the
// draws grow with the models, not with the men.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "BenchMinute.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/DataError.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/RenderSystem.h"
#include "platform/World.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/Window.h"

#include "OffscreenRenderer.h"

namespace {

constexpr int Men = 400;
constexpr double Seconds = 5.0;

// Times the renderer's frame on this thread.
class TimedBackend final : public RenderBackend {
public:
    explicit TimedBackend(GlRenderer& r) : renderer(r) {}
    void DrawFrame(RenderSystem& scene) override {
        const double start = bench::ThreadMilliseconds();
        renderer.DrawFrame(scene);
        Ms.push_back(bench::ThreadMilliseconds() - start);
        renderer.Finish();                       // the next frame starts with the GPU idle
    }
    std::vector<double> Ms;

private:
    GlRenderer& renderer;
};

// Where the men stand: 20 ranks of 20, 2 m apart, before a camera at a man's eye height.
Vector3 Spot(int i) { return {(i % 20) * 2.f - 19.f, 2.f, 10.f + (i / 20) * 2.f}; }

void Eye(World& w) {
    Object& eye = w.CreateObject("Eye");
    eye.GetTransform().SetPosition({0.f, 6.f, -8.f});
    eye.GetTransform().SetEulerAngles({14.f, 0.f, 0.f});
    eye.Tag = "MainCamera";
    Camera& cam = *eye.AddComponent<Camera>();
    cam.FarClip = 1200.f;
}

struct Times {
    double Median = 0, Mean = 0, Worst = 0;
    int Draws = 0;
};

Times Run(benchmark::State& state, const std::string& repository, GlRenderer& renderer, bool figures) {
    auto world = bench::NewWorld(repository);
    World& w = *world;
    try {
        w.LoadSceneNow(repository + "/data/scenes/frame/field.json");
        Eye(w);
        if (figures) {
            // One walking figure from the models' fixture, then copies of it, each a little out of step.
            w.LoadSceneNow(repository + "/tests/scenes/models/figure.json", LoadMode::Additive);
            Object* body = nullptr;
            for (Object* o : w.Objects())
                if (o->Name == "Body") body = o;
            if (!body) {
                state.SkipWithError("the figure fixture holds no Body");
                return {};
            }
            Object& first = *body;
            for (int i = 0; i < Men; ++i) {
                Object* man = i == 0 ? &first : w.Instantiate(first, Spot(i), Quaternion(1.f, 0.f, 0.f, 0.f));
                man->GetTransform().SetPosition(Spot(i));
                man->GetComponent<Animator>()->SetFloat("WalkSpeed", 0.6f + 0.001f * static_cast<float>(i));
            }
        } else {
            for (int i = 0; i < Men; ++i) {
                Object& man = w.CreateObject("Soldier");
                man.GetTransform().SetPosition(Spot(i) + Vector3(0.f, 0.9f, 0.f));
                man.GetTransform().SetLocalScale({0.7f, 0.9f, 0.7f});
                auto& r = *man.AddComponent<MeshRenderer>();
                r.Mesh.Name = "capsule";
                r.Material.Color = {0.45f, 0.42f, 0.26f, 1.f};
            }
        }
    } catch (const DataError& e) {
        state.SkipWithError(e.what());
        return {};
    }
    TimedBackend timed(renderer);
    RenderSystem::SetBackend(&timed);
    w.Frame();                                   // uploads happen once, before the times count
    timed.Ms.clear();
    while (w.Now() < Seconds) w.Frame();
    RenderSystem::SetBackend(nullptr);

    Times t;
    std::vector<double> ms = timed.Ms;
    if (ms.empty()) return t;
    t.Mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    t.Median = ms[ms.size() / 2];
    t.Worst = ms.back();
    t.Draws = renderer.LastFrame().DrawCalls;
    return t;
}

void AnimatedSoldiersAgainstCapsules(benchmark::State& state) {
    const std::string repository = bench::FindRepository({"data/scenes/frame/field.json", "tests/scenes/models/figure.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or its build folder: no data/scenes/frame/field.json");
        return;
    }
    GlRenderer* renderer = bench::OffscreenRenderer(state);
    if (!renderer) return;
    Application::SetScreenSize(1280, 720);
    for (auto _ : state) {
        const Times capsules = Run(state, repository, *renderer, false);
        const Times figures = Run(state, repository, *renderer, true);
        state.counters["capsules_ms_median"] = capsules.Median;
        state.counters["capsules_ms_mean"] = capsules.Mean;
        state.counters["capsules_ms_worst"] = capsules.Worst;
        state.counters["capsules_draws"] = capsules.Draws;
        state.counters["figures_ms_median"] = figures.Median;
        state.counters["figures_ms_mean"] = figures.Mean;
        state.counters["figures_ms_worst"] = figures.Worst;
        state.counters["figures_draws"] = figures.Draws;
        state.counters["figures_over_capsules"] = capsules.Median > 0 ? figures.Median / capsules.Median : 0;
    }
    bench::ReportPeakMemory(state);
}
BENCHMARK(AnimatedSoldiersAgainstCapsules)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
