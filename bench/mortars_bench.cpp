// A minute of game time of mortars at work among the infantry, headless: each side's 10 mortars in
// a line, each with a gunner at its post, 350 m from the other side's, and 200 soldiers a side in
// a block before its mortars. The crews sense, draw, lay and fire; their bombs go out of sight and
// drop on their targets. Reported per frame of the fixed 1/30 s frame time: the median, mean and
// worst, the peak memory, the bombs fired and the dead.
#include "BenchMinute.h"

#include <algorithm>
#include <string>
#include <vector>

#include "artillery/MortarControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace {

constexpr int MortarsPerSide = 10, SoldiersPerSide = 200, PerRow = 20;
constexpr float MortarLine = 175.f, InfantryLine = 100.f, Spacing = 3.f;
constexpr double GameSeconds = 60.0;

int CountDead(const std::vector<ObjectRef>& men) {
    return static_cast<int>(std::count_if(men.begin(), men.end(), [](const ObjectRef& m) {
        const SoldierMotor* body = m ? m->GetComponent<SoldierMotor>() : nullptr;
        return !body || body->Dead;
    }));
}

void BM_MortarsMinute(benchmark::State& state) {
    constexpr const char* scene = "tests/scenes/artillery/mortar_field.json";
    const std::string repository = bench::FindRepository({scene, "data/templates/Mortar82mm.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/artillery/mortar_field.json)");
        return;
    }
    std::vector<double> frameMs;
    int dead = 0, bombs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ObjectRef> men;
        std::vector<Ref<MortarControl>> mortars;
        auto world = bench::SetUpScene(state, repository, scene, [&](World& w) {
            for (const int side : {1, 2}) {
                const float sign = side == 1 ? -1.f : 1.f, yaw = side == 1 ? 0.f : 180.f;
                const char* soldier = side == 1 ? "SoldierS" : "SoldierN";
                for (int i = 0; i < MortarsPerSide; ++i) {
                    const Vector3 at{10.f * static_cast<float>(i - MortarsPerSide / 2), 0.f, sign * MortarLine};
                    Object* piece = w.Instantiate("Mortar82mm", at, Math::Euler({0.f, yaw, 0.f}));
                    MortarControl* mortar = piece ? piece->GetComponent<MortarControl>() : nullptr;
                    if (!mortar) continue;
                    mortar->Faction = side;
                    const Vector3 post = mortar->CrewPosGunner ? mortar->CrewPosGunner->GetTransform().Position() : at;
                    mortar->CrewGunner = w.Instantiate(soldier, post, Math::Euler({0.f, yaw, 0.f}));
                    mortars.emplace_back(mortar);
                }
                for (int i = 0; i < SoldiersPerSide; ++i) {
                    const float x = Spacing * static_cast<float>(i % PerRow - PerRow / 2);
                    const float row = Spacing * static_cast<float>(i / PerRow);
                    men.emplace_back(w.Instantiate(soldier, {x, 0.f, sign * (InfantryLine + row)}, Math::Euler({0.f, yaw, 0.f})));
                }
            }
        });
        if (!world) return;
        state.ResumeTiming();

        std::vector<ObjectRef> lastRound(mortars.size());
        bombs = 0;
        frameMs = bench::TimedFrames(*world, GameSeconds, [&] {
            for (std::size_t i = 0; i < mortars.size(); ++i) {
                const MortarControl* m = mortars[i].Get();
                if (m && m->MortarRound && m->MortarRound != lastRound[i]) {
                    ++bombs;
                    lastRound[i] = m->MortarRound;
                }
            }
        });

        state.PauseTiming();
        dead = CountDead(men);
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "mortars_420");
    state.counters["bombs"] = bombs;
    state.counters["dead"] = dead;
}
BENCHMARK(BM_MortarsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
