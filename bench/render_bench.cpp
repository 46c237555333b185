// Frames per second drawn off-screen at 1280 x 720: a field of 1,000 capsules, and a 513 x 513
// terrain seen from above its edge. Each frame is the whole frame (the world's step and the
// drawing), and the GPU is waited for, so the rate is what a player would see.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "PeakMemory.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/Noise.h"
#include "platform/Object.h"
#include "platform/RenderSystem.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"
#include "platform/World.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/Window.h"

#include "OffscreenRenderer.h"

namespace {

// The world owns the new object; the reference comes back so that a caller can add components in
// the same expression.
Object& Place(World& w, const char* name, Vector3 at, Vector3 euler) {
    Object& o = w.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetEulerAngles(euler);
    return o;
}

void Scene(World& w, Vector3 eye, Vector3 look) {
    Place(w, "Sun", Vector3(0.f), {50, -30, 0}).AddComponent<Light>();
    Camera& cam = *Place(w, "Eye", eye, look).AddComponent<Camera>();
    // The farthest corner of the 1000 m terrain lies about 1,440 m from its eye point at most, so
    // nothing in either scene reaches this far plane.
    cam.FarClip = 3000.f;
}

// The backend must be set before the first Frame, and is cleared at the end so that no later
// benchmark's world draws through it by accident. The Finish ahead of the loop keeps the upload
// work of the first frame out of the first timed one.
void Draw(benchmark::State& state, World& w, GlRenderer& renderer) {
    RenderSystem::SetBackend(&renderer);
    w.Frame();                                   // uploads happen once, before the clock runs
    renderer.Finish();
    for (auto _ : state) {
        w.Frame();
        // Without this wait the loop would time only the handing over of commands, not their
        // drawing.
        renderer.Finish();
    }
    RenderSystem::SetBackend(nullptr);
    // The library divides a rate counter by the elapsed time: 120 iterations in 2 s give 60.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = renderer.LastFrame().DrawCalls;
}

void ThousandCapsules(benchmark::State& state) {
    GlRenderer* renderer = bench::OffscreenRenderer(state);
    if (!renderer) return;
    Application::SetScreenSize(1280, 720);
    World w;
    Scene(w, {0, 25, -45}, {30, 0, 0});
    for (int i = 0; i < 1000; ++i) {
        // Rows of 40, 2 m apart, make 25 rows: i = 0 stands at x -40, z 0 and i = 999 at x 38, z
        // 48.
        Object& o = Place(w, "Soldier", {(i % 40) * 2.f - 40.f, 1.f, (i / 40) * 2.f}, {0, i * 7.f, 0});
        auto& r = *o.AddComponent<MeshRenderer>();
        r.Mesh.Name = "capsule";
        r.Material.Color = {0.3f + (i % 7) * 0.1f, 0.4f, 0.3f, 1.f};
    }
    Draw(state, w, *renderer);
    bench::ReportPeakMemory(state);
}
// Wall time is needed because the processor may sit idle while the GPU draws, and processor time
// would then make the rate too high.
BENCHMARK(ThousandCapsules)->Unit(benchmark::kMillisecond)->UseRealTime();

void Terrain513(benchmark::State& state) {
    GlRenderer* renderer = bench::OffscreenRenderer(state);
    if (!renderer) return;
    Application::SetScreenSize(1280, 720);
    World w;
    Scene(w, {0, 120, -40}, {25, 45, 0});
    TerrainData::Settings settings;
    settings.HeightmapResolution = 513;
    settings.Size = {1000.f, 120.f, 1000.f};
    settings.AlphamapResolution = 256;
    auto data = std::make_shared<TerrainData>(settings);
    HeightBlock heights(513, 513);
    // Broad hills plus finer bumps at four times the frequency; the weights 0.6 and 0.4 add up to
    // 1, so the sum stays within the noise's own range.
    for (int r = 0; r < 513; ++r)
        for (int c = 0; c < 513; ++c)
            heights(r, c) = 0.6f * Noise::Perlin(c * 0.015f, r * 0.015f) + 0.4f * Noise::Perlin(c * 0.06f + 7.f, r * 0.06f);
    data->SetHeights(heights);
    // Two layers, to match the two weights per cell in the splat block below.
    data->SetLayers({TerrainLayer{}, TerrainLayer{}});
    SplatBlock splat(256, 256, 2);
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 256; ++c) {
            // The second layer takes the noise value and the first the remainder, so each cell's
            // weights add up to 1.
            const float rock = Noise::Perlin(c * 0.05f, r * 0.05f);
            splat(r, c, 0) = 1.f - rock;
            splat(r, c, 1) = rock;
        }
    data->SetAlphamaps(splat);
    Object& ground = Place(w, "Ground", Vector3(0.f), Vector3(0.f));
    ground.AddComponent<Terrain>()->SetData(data);
    Draw(state, w, *renderer);
    bench::ReportPeakMemory(state);
}
BENCHMARK(Terrain513)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
