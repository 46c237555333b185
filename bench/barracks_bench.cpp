// A minute of game time among 40 garrison bases, headless: ten of each kind of the regime's, each
// with its stronghold and two or three soldiers held as numbers, on a 2 km floor; the player goes
// round them on a circle that carries him in and out of their radii (800 m, 400 m for the air
// bases), so their near checks bring soldiers to life and switch them off and on again. Reported
// per frame of the fixed frame time: median, mean and worst, with the soldiers placed at the end.
#include <cmath>
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "front/StrongpointControl.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr int PerKind = 10;
constexpr double GameSeconds = 60.0;
constexpr const char* Fixture = "tests/scenes/government/barracks.json";

// A stronghold with one base of the kind, on a ring of 700 m round the origin.
template <typename Base> Base& PlaceBase(World& world, const std::string& name, const Vector3& at) {
    Object& fort = world.CreateObject(name + "Fort");
    fort.GetTransform().SetPosition(at);
    StrongpointControl& point = *fort.AddComponent<StrongpointControl>();
    point.Faction = 2;
    point.StrongholdName = name;
    Object& object = world.CreateObject(name);
    object.GetTransform().SetPosition(at + Vector3(10.f, 0.f, 0.f));
    Base& base = *object.AddComponent<Base>();
    base.Faction = 2;
    base.RefStrongpointControl = &point;
    base.SoldiersSimulated = 3;
    return base;
}

void BuildBases(World& world) {
    for (int i = 0; i < 4 * PerKind; ++i) {
        const float angle = 2.f * 3.14159265f * static_cast<float>(i) / (4.f * PerKind);
        const Vector3 at(700.f * std::sin(angle), 0.f, 700.f * std::cos(angle));
        const std::string name = "Base" + std::to_string(i);
        switch (i % 4) {
        case 0: {
            // The garrison spawner lists its soldiers with the stronghold's infantry barracks.
            ArmyBarracksControl& barracks = PlaceBase<ArmyBarracksControl>(world, name, at);
            barracks.RefStrongpointControl->RefArmyBarracksControl = &barracks;
            break;
        }
        case 1: PlaceBase<ArmyTankBarracksControl>(world, name, at); break;
        case 2: PlaceBase<ArmyArtilleryBarracksControl>(world, name, at); break;
        default: PlaceBase<ArmyAirforceBarracksControl>(world, name, at); break;
        }
    }
}

// He goes round a circle of 300 m about a point 500 m east once a minute: the bases on the far side
// of the ring are out of his reach, those near it come and go.
void MoveThePlayer(const World& world) {
    const float angle = 2.f * 3.14159265f * static_cast<float>(world.Now() / GameSeconds);
    if (PlayerMotor::Instance)
        PlayerMotor::Instance->GetTransform().SetPosition({500.f + 300.f * std::sin(angle), 0.05f, 300.f * std::cos(angle)});
}

void BM_BarracksMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/SoldierN.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the barracks fixture)");
        return;
    }
    std::vector<double> frameMs;
    std::size_t placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        try {
            world->LoadSceneNow(repository + "/" + Fixture);
            BuildBases(*world);
            world->Frame();
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds, [&] { MoveThePlayer(*world); });

        state.PauseTiming();
        placed = 0;
        for (const Object* o : world->Objects())
            if (const ArmyBarracksControl* b = o->GetComponent<ArmyBarracksControl>()) placed += b->SoldierStationed.size();
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "barracks");
    state.counters["barracks_soldiers"] = static_cast<double>(placed);
}
BENCHMARK(BM_BarracksMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
