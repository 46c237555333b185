// A minute of game time of 50 searchlights sweeping the night sky, headless, on the wire-and-light
// fixture with its clock set to 23:00: each wakes within 3 s, then turns and tilts its head every
// 0.033 s. Reported per frame of the fixed 1/30 s frame time: the median, mean and worst, the peak
// memory, how many are sweeping at the end and the diagnostic lines they wrote (swallowed here).
#include "BenchMinute.h"

#include <string>
#include <vector>

#include "frame/TimeManager.h"
#include "front/SearchlightControl.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace {

constexpr int Lights = 50, PerRow = 10;
constexpr float Spacing = 8.f;
constexpr double GameSeconds = 60.0;

void BM_SearchlightsMinute(benchmark::State& state) {
    constexpr const char* scene = "tests/scenes/front/wire_lights.json";
    const std::string repository = bench::FindRepository({scene, "data/templates/Searchlight.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/front/wire_lights.json)");
        return;
    }
    std::vector<double> frameMs;
    int sweeping = 0, lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Ref<SearchlightControl>> lights;
        auto world = bench::SetUpScene(state, repository, scene, [&](World& w) {
            for (int i = 0; i < Lights; ++i) {
                const Vector3 at{Spacing * static_cast<float>(i % PerRow - PerRow / 2), 0.f, 30.f + Spacing * static_cast<float>(i / PerRow)};
                Object* light = w.Instantiate("Searchlight", at, Math::Euler({0.f, 0.f, 0.f}));
                if (SearchlightControl* control = light ? light->GetComponent<SearchlightControl>() : nullptr) lights.emplace_back(control);
            }
            if (TimeManager::Instance) TimeManager::Instance->RestoreClock(0, 0, 23, 0);
        });
        if (!world) return;
        lines = 0;
        Log::SetSink([&](std::string_view, bool) { ++lines; });
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds);

        state.PauseTiming();
        Log::SetSink({});
        sweeping = 0;
        for (const Ref<SearchlightControl>& l : lights)
            if (const SearchlightControl* c = l.Get(); c && c->Updating) ++sweeping;
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "searchlights_50");
    state.counters["sweeping"] = sweeping;
    state.counters["log_lines"] = lines;
}
BENCHMARK(BM_SearchlightsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
