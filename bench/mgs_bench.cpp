// A minute of game time of machine guns and rocket batteries at work among 200 soldiers a side,
// headless: each side's 20 machine guns in a line, each with a gunner at his post, 6 rocket
// batteries behind them, each with a man at its gunner post, and 200 soldiers in a block before
// its guns, the two blocks 80 m apart. The gunners pulse their sensors and fire bursts; the crews
// pick, lay and fire rockets that burst. Reported per frame of the fixed 1/30 s frame time: the
// median, mean and worst, the peak memory and the dead.
#include "BenchMinute.h"

#include <algorithm>
#include <string>
#include <vector>

#include "artillery/GatlingGunControl.h"
#include "artillery/RocketControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace {

constexpr int PerSide = 200, PerRow = 20, GunsPerSide = 20, BatteriesPerSide = 6;
constexpr float Spacing = 3.f, InfantryLine = 40.f, GunLine = 80.f, BatteryLine = 110.f;
constexpr double GameSeconds = 60.0;

int CountDead(const std::vector<ObjectRef>& men) {
    return static_cast<int>(std::count_if(men.begin(), men.end(), [](const ObjectRef& m) {
        const SoldierMotor* body = m ? m->GetComponent<SoldierMotor>() : nullptr;
        return !body || body->Dead;
    }));
}

// A piece of the side's, with a man of the side standing at its gunner post.
template <typename Piece>
void Crewed(World& w, const char* kind, int side, Vector3 at, float yaw, std::vector<ObjectRef>& men) {
    Object* piece = w.Instantiate(kind, at, Math::Euler({0.f, yaw, 0.f}));
    Piece* p = piece ? piece->GetComponent<Piece>() : nullptr;
    if (!p) return;
    p->Faction = side;
    const Vector3 post = p->CrewPosGunner ? p->CrewPosGunner->GetTransform().Position() : at;
    Object* gunner = w.Instantiate(side == 1 ? "SoldierS" : "SoldierN", post, Math::Euler({0.f, yaw, 0.f}));
    if (auto* body = gunner ? gunner->GetComponent<SoldierMotor>() : nullptr) {
        body->MoveActivity = 0.f;
        body->RotationSpeedFactor = 0.f;
    }
    p->CrewGunner = gunner;
    men.emplace_back(gunner);
}

void BM_MachineGunsAndBatteriesMinute(benchmark::State& state) {
    constexpr const char* scene = "tests/scenes/artillery/open_field_crews_radio.json";
    const std::string repository = bench::FindRepository({scene, "data/templates/MaximMG.json", "data/templates/RocketBattery.json"});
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
                const float sign = side == 1 ? -1.f : 1.f, yaw = side == 1 ? 0.f : 180.f;
                // The gun's barrel rests opposite its mount's heading.
                for (int i = 0; i < GunsPerSide; ++i)
                    Crewed<GatlingGunControl>(w, "MaximMG", side, {6.f * static_cast<float>(i - GunsPerSide / 2), 0.f, sign * GunLine},
                                              yaw + 180.f, men);
                for (int i = 0; i < BatteriesPerSide; ++i)
                    Crewed<RocketControl>(w, "RocketBattery", side,
                                          {15.f * static_cast<float>(i - BatteriesPerSide / 2), 0.f, sign * BatteryLine}, yaw, men);
                for (int i = 0; i < PerSide; ++i) {
                    const float x = Spacing * static_cast<float>(i % PerRow - PerRow / 2);
                    const float row = Spacing * static_cast<float>(i / PerRow);
                    men.emplace_back(w.Instantiate(side == 1 ? "SoldierS" : "SoldierN", {x, 0.f, sign * (InfantryLine + row)},
                                                   Math::Euler({0.f, yaw, 0.f})));
                }
            }
        });
        if (!world) return;
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds);

        state.PauseTiming();
        dead = CountDead(men);
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "mgs_60");
    state.counters["dead"] = dead;
}
BENCHMARK(BM_MachineGunsAndBatteriesMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
