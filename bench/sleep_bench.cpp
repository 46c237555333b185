// A minute of game time of the sandbox's largest force, 295 of the game's riflemen in squads of
// ten (the last of five), one squad 40 m from the player and the others 400 to 1000 m out round
// him, headless. With the game's distances every squad but the near one sleeps; the same army with
// nobody put to sleep is the measure against it. Reported per frame of the fixed 1/30 s frame
// time: the median and the worst, with how many slept at the end.
#include <cmath>
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "infantry/SoldierAI.h"
#include "infantry/SoldierCTRL.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr int Army = 295;
constexpr int SquadSize = 10;
constexpr double GameSeconds = 60.0;
constexpr const char* Fixture = "tests/scenes/infantry/sleep_field.json";
constexpr float GroundHeight = 2.f;            // the fixture's ground, above the sea

// Squad 0 stands 40 m ahead of the player; the others on a spiral from 400 m out, each squad in a
// line 2 m apart, alternately Finnish and Soviet.
std::vector<SoldierCTRL*> Deploy(World& world, bool anyoneSleeps) {
    std::vector<SoldierCTRL*> army;
    for (int i = 0; i < Army; ++i) {
        const int squad = i / SquadSize;
        const float angle = 2.3999632f * static_cast<float>(squad);   // the golden angle
        const float radius = squad == 0 ? 40.f : 400.f + 20.f * static_cast<float>(squad);
        const Vector3 centre(radius * std::sin(angle), GroundHeight, radius * std::cos(angle));
        const Vector3 at = centre + Vector3(2.f * static_cast<float>(i % SquadSize), 0.f, 0.f);
        Object* man = world.Instantiate(squad % 2 == 0 ? "SoldierS" : "SoldierN", at, Quaternion(1.f, 0.f, 0.f, 0.f));
        if (!man) continue;
        if (!anyoneSleeps)
            if (SoldierAI* brain = man->GetComponent<SoldierAI>()) brain->DisableRange = brain->DisableRangeVisible = 1e5f;
        army.push_back(man->GetComponent<SoldierCTRL>());
    }
    return army;
}

void BM_SleepingArmyMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/SoldierS.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/infantry/sleep_field.json)");
        return;
    }
    const bool anyoneSleeps = state.range(0) != 0;
    std::vector<double> frameMs;
    int asleep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        PlayerMotor::PlayerPos = Vector3(0.f);
        std::vector<SoldierCTRL*> army;
        try {
            world->LoadSceneNow(repository + "/" + Fixture);
            army = Deploy(*world, anyoneSleeps);
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds);

        state.PauseTiming();
        asleep = 0;
        for (const SoldierCTRL* s : army) asleep += s && s->Disabled ? 1 : 0;
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, anyoneSleeps ? "sleep_game_distances" : "sleep_nobody");
    state.counters["asleep"] = asleep;
}
// 1: the game's distances; 0: nobody sleeps.
BENCHMARK(BM_SleepingArmyMinute)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
