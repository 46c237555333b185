// Half a minute of game time of shells bursting among 200 soldiers a side, headless: the Finnish
// and the Soviet infantry stand in two blocks 60 m apart on the battlefield terrain, and every half
// second a field gun's shell comes down into one block or the other, bursting into its blast; and a
// minute of the gun crews at work among them (below). Reported per frame of the fixed 1/30 s frame
// time: the median, mean and worst, the peak memory and the dead.
#include "BenchMinute.h"

#include <algorithm>
#include <string>
#include <vector>

#include "artillery/CannonControl.h"
#include "artillery/CannonProjectile.h"
#include "artillery/Gun42PounderControl.h"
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
// Men killed or gone, the outcome beside the frame figures.
int CountDead(const std::vector<ObjectRef>& men) {
    return static_cast<int>(std::count_if(men.begin(), men.end(), [](const ObjectRef& m) {
        const SoldierMotor* body = m ? m->GetComponent<SoldierMotor>() : nullptr;
        return !body || body->Dead;
    }));
}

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
        dead = CountDead(men);
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "artillery_400");
    state.counters["dead"] = dead;
}
BENCHMARK(BM_ShellsAmongInfantry)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

namespace {

constexpr int FieldGunsPerSide = 20, HeavyGunsPerSide = 10, CrewBenchSoldiers = 200;
constexpr float GunLine = 250.f, InfantryLine = 150.f;
constexpr double CrewGameSeconds = 60.0;

// A minute of game time of the gun crews at work, headless: each side's 20 field guns and 10 heavy
// guns in a line, crewed by the gunners they call, 500 m from the other side's, and 200 soldiers a
// side in a block before its guns. The crews sense, choose, lay and fire; the shells burst.
// Reported per frame of the fixed 1/30 s frame time: the median, mean and worst, and the dead.
void BM_GunCrewsMinute(benchmark::State& state) {
    constexpr const char* scene = "tests/scenes/artillery/open_field_crews_radio.json";
    const std::string repository = bench::FindRepository({scene, "data/templates/HeavyHowitzer203mm.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/artillery/open_field_crews_radio.json)");
        return;
    }
    std::vector<double> frameMs;
    int dead = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ObjectRef> men;
        auto world = bench::SetUpScene(state, repository, scene, [&men](World& w) {
            for (const int side : {1, 2}) {
                const float z = side == 1 ? -GunLine : GunLine, yaw = side == 1 ? 0.f : 180.f;
                for (int i = 0; i < FieldGunsPerSide + HeavyGunsPerSide; ++i) {
                    const bool heavy = i >= FieldGunsPerSide;
                    const Vector3 at{12.f * static_cast<float>(i - (FieldGunsPerSide + HeavyGunsPerSide) / 2), 0.f, z};
                    Object* gun = w.Instantiate(heavy ? "HeavyHowitzer203mm" : "FieldGunLeFH18", at, Math::Euler({0.f, yaw, 0.f}));
                    if (!gun) continue;
                    if (auto* field = gun->GetComponent<CannonControl>()) field->Faction = side;
                    if (auto* big = gun->GetComponent<Gun42PounderControl>()) big->Faction = side;
                }
                for (int i = 0; i < CrewBenchSoldiers; ++i) {
                    const float x = Spacing * static_cast<float>(i % PerRow - PerRow / 2);
                    const float row = Spacing * static_cast<float>(i / PerRow);
                    const float at = side == 1 ? -InfantryLine - row : InfantryLine + row;
                    men.emplace_back(w.Instantiate(side == 1 ? "SoldierS" : "SoldierN", {x, 0.f, at}, Math::Euler({0.f, yaw, 0.f})));
                }
            }
        });
        if (!world) return;
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, CrewGameSeconds);

        state.PauseTiming();
        dead = CountDead(men);
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "gun_crews_60");
    state.counters["dead"] = dead;
}
BENCHMARK(BM_GunCrewsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
