// A minute of game time of 20 AI aircraft a side in the air, headless: Finnish fighters and
// Soviet fighters in two loose stacks 600 m apart over the airfield, flying, sensing one physics
// step in 300, turning on each other and firing. Reported per frame of the fixed 1/30 s frame
// time: the median, mean and worst, the peak memory, and the outcome: the distance flown, the
// machine-gun bullets fired, the hits taken and the aircraft destroyed.
#include "BenchMinute.h"

#include <string>
#include <vector>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "air/AirplaneMotor.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

namespace {

constexpr int PerSide = 20, PerRow = 5;
constexpr float Spacing = 40.f, Apart = 600.f, Height = 150.f, Speed = 45.f;
constexpr double GameSeconds = 60.0;

// In the air at patrol speed, its pilot at the controls.
AirplaneControl* Airborne(World& world, const char* templateName, Vector3 at, float yaw) {
    Object* o = world.Instantiate(templateName, at, Math::Euler({0.f, yaw, 0.f}));
    auto* control = o ? o->GetComponent<AirplaneControl>() : nullptr;
    auto* motor = o ? o->GetComponent<AirplaneMotor>() : nullptr;
    auto* pilot = o ? o->GetComponent<AirplaneAI>() : nullptr;
    if (!control || !motor || !pilot) throw DataError(std::string(templateName) + ": not an aircraft with a pilot");
    world.Frame();
    pilot->CancelInvoke("EngineStartAI");          // its start on the ground is past
    motor->EngineThrottle = 0.75f;
    if (motor->PlaneRigidbody) motor->PlaneRigidbody->SetVelocity(o->GetTransform().Forward() * Speed);
    pilot->EngineStartAI();
    return control;
}

void BM_AirMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({"tests/scenes/air/airfield.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/air/airfield.json)");
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<AirplaneControl*> planes;
        auto world = bench::SetUpScene(state, repository, "tests/scenes/air/airfield.json", [&](World& w) {
            for (int i = 0; i < PerSide; ++i) {
                const float x = Spacing * static_cast<float>(i % PerRow - PerRow / 2);
                const float up = 20.f * static_cast<float>(i / PerRow);
                planes.push_back(Airborne(w, "FokkerXXI", {x, Height + up, -Apart / 2}, 0.f));
                planes.push_back(Airborne(w, "PolikarpovI16", {x, Height + up, Apart / 2}, 180.f));
            }
        });
        if (!world) return;
        bench::Tally<AirplaneControl> tally(*world, {"AirplaneMGBullet"});
        for (AirplaneControl* plane : planes) tally.Add(plane);
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds, [&] { tally.Observe(); });

        state.PauseTiming();
        tally.Report(state);
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "air_40");
}
BENCHMARK(BM_AirMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
