// Half a minute of game time of shells bursting among 200 soldiers a side, headless: the Finnish
// and the Soviet infantry stand in two blocks 60 m apart on the battlefield terrain, and every half
// second a field gun's shell comes down into one block or the other, bursting into its blast.
// Reported per frame of the fixed 1/30 s frame time: the median, mean and worst, the peak memory
// and the dead.
#include "BenchMinute.h"

#include <algorithm>
#include <string>
#include <vector>

#include "artillery/CannonProjectile.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

namespace {

constexpr int PerSide = 200, PerRow = 20;
constexpr float Spacing = 3.f, Apart = 60.f, Ground = 2.f;
constexpr double GameSeconds = 30.0, ShellInterval = 0.5;

// A shell falling steeply into the block centred at z.
void IncomingShell(World& world, float z) {
    const Vector3 at{Random::Range(-30.f, 30.f), Ground + 40.f, z + Random::Range(-15.f, 15.f)};
    Object* shell = world.Instantiate("FieldGunShell", at, Math::Euler({90.f, 0.f, 0.f}));
    if (!shell) return;
    shell->GetComponent<CannonProjectile>()->ProjectileType = 2;
    shell->GetComponent<Rigidbody>()->SetVelocity({0.f, -120.f, 0.f});
}

void BM_ShellsAmongInfantry(benchmark::State& state) {
    const std::string repository =
        bench::FindRepository({"tests/scenes/artillery/projectile_field.json", "data/templates/FieldGunShell.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/artillery/projectile_field.json)");
        return;
    }
    std::vector<double> frameMs;
    int dead = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ObjectRef> men;
        auto world = bench::SetUpScene(state, repository, "tests/scenes/artillery/projectile_field.json", [&](World& w) {
            for (int i = 0; i < PerSide; ++i) {
                const float x = Spacing * static_cast<float>(i % PerRow - PerRow / 2);
                const float row = Spacing * static_cast<float>(i / PerRow);
                men.emplace_back(w.Instantiate("SoldierS", {x, Ground, -Apart / 2.f - row}, Math::Euler({0.f, 0.f, 0.f})));
                men.emplace_back(w.Instantiate("SoldierN", {x, Ground, Apart / 2.f + row}, Math::Euler({0.f, 180.f, 0.f})));
            }
        });
        if (!world) return;
        state.ResumeTiming();

        frameMs.clear();
        double nextShell = world->Now();
        bool north = false;
        while (world->Now() < GameSeconds) {
            const double start = bench::ThreadMilliseconds();
            if (world->Now() >= nextShell) {
                IncomingShell(*world, (north ? 1.f : -1.f) * (Apart / 2.f + 15.f));
                north = !north;
                nextShell += ShellInterval;
            }
            world->Frame();
            frameMs.push_back(bench::ThreadMilliseconds() - start);
        }

        state.PauseTiming();
        dead = static_cast<int>(std::count_if(men.begin(), men.end(), [](const ObjectRef& m) {
            const SoldierMotor* body = m ? m->GetComponent<SoldierMotor>() : nullptr;
            return !body || body->Dead;
        }));
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "artillery_400");
    state.counters["dead"] = dead;
}
BENCHMARK(BM_ShellsAmongInfantry)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
