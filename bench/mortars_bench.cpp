// A minute of game time of mortars, machine guns and rocket batteries at work among the infantry,
// headless: each side's 10 mortars in a line, each with a gunner at its post, 350 m from the other
// side's, 6 rocket batteries before them and 20 machine guns before its block of 200 soldiers, each
// with a man at its gunner post. The crews sense, draw, lay and fire; the bombs go out of sight and
// drop on their targets, the gunners fire bursts, the rockets burst. Reported per frame of the
// fixed 1/30 s frame time: the median, mean and worst, the peak memory, the bombs and rockets fired
// and the dead.
#include "BenchMinute.h"

#include <algorithm>
#include <string>
#include <vector>

#include "artillery/GatlingGunControl.h"
#include "artillery/MortarControl.h"
#include "artillery/RocketControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace {

constexpr int MortarsPerSide = 10, SoldiersPerSide = 200, PerRow = 20;
constexpr float MortarLine = 175.f, InfantryLine = 100.f, Spacing = 3.f;
constexpr int GunsPerSide = 20, BatteriesPerSide = 6;
constexpr float GunLine = 40.f, BatteryLine = 150.f;   // the machine guns ahead of the block, in reach
constexpr double GameSeconds = 60.0;

int CountDead(const std::vector<ObjectRef>& men) {
    return static_cast<int>(std::count_if(men.begin(), men.end(), [](const ObjectRef& m) {
        const SoldierMotor* body = m ? m->GetComponent<SoldierMotor>() : nullptr;
        return !body || body->Dead;
    }));
}

// A piece of the side's with a man of the side at its gunner post, who stands there.
template <typename Piece>
Piece* Crewed(World& w, const char* kind, int side, Vector3 at, float yaw) {
    Object* object = w.Instantiate(kind, at, Math::Euler({0.f, yaw, 0.f}));
    Piece* piece = object ? object->GetComponent<Piece>() : nullptr;
    if (!piece) return nullptr;
    piece->Faction = side;
    const Vector3 post = piece->CrewPosGunner ? piece->CrewPosGunner->GetTransform().Position() : at;
    Object* gunner = w.Instantiate(side == 1 ? "SoldierS" : "SoldierN", post, Math::Euler({0.f, yaw, 0.f}));
    if (auto* body = gunner ? gunner->GetComponent<SoldierMotor>() : nullptr) {
        body->MoveActivity = 0.f;
        body->RotationSpeedFactor = 0.f;
    }
    piece->CrewGunner = gunner;
    return piece;
}

void BM_MortarsMinute(benchmark::State& state) {
    constexpr const char* scene = "tests/scenes/artillery/mortar_field.json";
    const std::string repository = bench::FindRepository({scene, "data/templates/Mortar82mm.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/artillery/mortar_field.json)");
        return;
    }
    std::vector<double> frameMs;
    int dead = 0, bombs = 0, rockets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ObjectRef> men;
        std::vector<Ref<MortarControl>> mortars;
        std::vector<Ref<RocketControl>> batteries;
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
                // A machine gun's barrel rests opposite its mount's heading.
                for (int i = 0; i < GunsPerSide; ++i)
                    Crewed<GatlingGunControl>(w, "MaximMG", side, {6.f * static_cast<float>(i - GunsPerSide / 2), 0.f, sign * GunLine},
                                              yaw + 180.f);
                for (int i = 0; i < BatteriesPerSide; ++i)
                    batteries.emplace_back(Crewed<RocketControl>(
                        w, "RocketBattery", side, {15.f * static_cast<float>(i - BatteriesPerSide / 2), 0.f, sign * BatteryLine}, yaw));
                for (int i = 0; i < SoldiersPerSide; ++i) {
                    const float x = Spacing * static_cast<float>(i % PerRow - PerRow / 2);
                    const float row = Spacing * static_cast<float>(i / PerRow);
                    men.emplace_back(w.Instantiate(soldier, {x, 0.f, sign * (InfantryLine + row)}, Math::Euler({0.f, yaw, 0.f})));
                }
            }
        });
        if (!world) return;
        state.ResumeTiming();

        std::vector<ObjectRef> lastRound(mortars.size()), lastRocket(batteries.size());
        bombs = rockets = 0;
        frameMs = bench::TimedFrames(*world, GameSeconds, [&] {
            for (std::size_t i = 0; i < mortars.size(); ++i) {
                const MortarControl* m = mortars[i].Get();
                if (m && m->MortarRound && m->MortarRound != lastRound[i]) {
                    ++bombs;
                    lastRound[i] = m->MortarRound;
                }
            }
            for (std::size_t i = 0; i < batteries.size(); ++i) {
                const RocketControl* b = batteries[i].Get();
                if (b && b->Projectile && b->Projectile != lastRocket[i]) {
                    ++rockets;
                    lastRocket[i] = b->Projectile;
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
    state.counters["rockets"] = rockets;
    state.counters["dead"] = dead;
}
BENCHMARK(BM_MortarsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
