// A minute of game time of formations marching on each other and fighting, headless: eight
// formations of 16 a side, in a row 30 m apart, 200 m between the sides on open ground, each
// marching on the formation facing it. Their brains halt them on what they see, hand the targets
// to their men and break them up as the enemy comes within 15 m, and the men fight on their own.
// Reported per frame of the fixed frame time: the median, mean and worst, the peak memory, the
// dead and the formations still standing at the end.
#include "BenchMinute.h"

#include <algorithm>
#include <string>
#include <vector>

#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "squad/FormationMotor.h"

namespace {

constexpr int FormationsPerSide = 8, Members = 16;
constexpr float Apart = 200.f, Spacing = 30.f;
constexpr double GameSeconds = 60.0;

void BM_FormationsMinute(benchmark::State& state) {
    constexpr const char* scene = "tests/scenes/squad/formations.json";
    const std::string repository = bench::FindRepository({scene, "data/templates/Formation.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/squad/formations.json)");
        return;
    }
    std::vector<double> frameMs;
    int dead = 0, standing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ObjectRef> men, formations;
        auto world = bench::SetUpScene(state, repository, scene, [&](World& w) {
            for (const int side : {1, 2}) {
                const float z = side == 1 ? -Apart / 2.f : Apart / 2.f, yaw = side == 1 ? 0.f : 180.f;
                for (int i = 0; i < FormationsPerSide; ++i) {
                    const float x = Spacing * (static_cast<float>(i) - (FormationsPerSide - 1) / 2.f);
                    Object* f = w.Instantiate(side == 1 ? "Formation" : "FormationN", {x, 0.f, z}, Math::Euler({0.f, yaw, 0.f}));
                    if (!f) continue;
                    formations.emplace_back(f);
                    FormationMotor& motor = *f->GetComponent<FormationMotor>();
                    motor.TargetWaypoint = {x, 0.f, -z};
                    motor.Opmode = 3;
                    for (int m = 0; m < Members; ++m) {
                        Object* man = w.Instantiate(side == 1 ? "SoldierS" : "SoldierN", {x, 0.05f, z}, Math::Euler({0.f, yaw, 0.f}));
                        if (!man) continue;
                        men.emplace_back(man);
                        man->GetComponent<SoldierAI>()->MoveToFormtion(f);
                    }
                }
            }
        });
        if (!world) return;
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds);

        state.PauseTiming();
        dead = static_cast<int>(std::count_if(men.begin(), men.end(), [](const ObjectRef& m) {
            const SoldierMotor* body = m ? m->GetComponent<SoldierMotor>() : nullptr;
            return !body || body->Dead;
        }));
        standing = static_cast<int>(std::count_if(formations.begin(), formations.end(), [](const ObjectRef& f) { return !!f; }));
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "formations_8x16");
    state.counters["dead"] = dead;
    state.counters["formations_left"] = standing;
}
BENCHMARK(BM_FormationsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
