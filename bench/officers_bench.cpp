// A minute of game time of officers among their men, headless: 200 riflemen a side in four ranks
// facing each other 120 m apart on open ground, and 60 officers a side in a rank behind them, a
// third of them commanding. The officers' brains pulse their sensors, choose targets and fire their
// pistols; the commanding ones take the men about them under command and mark the enemy for their
// guns. Reported per frame of the fixed frame time: the median, mean and worst, the peak memory,
// the dead and the men under command at the end.
#include "BenchMinute.h"

#include <algorithm>
#include <string>
#include <vector>

#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "squad/OfficerCommandAI.h"

namespace {

constexpr int MenPerSide = 200, Ranks = 4, OfficersPerSide = 60, CommandEvery = 3;
constexpr float Gap = 120.f;                   // metres between the front ranks
constexpr float GroundHeight = 2.f;            // the fixture's ground, above the sea
constexpr double GameSeconds = 60.0;

void BM_OfficersMinute(benchmark::State& state) {
    constexpr const char* scene = "tests/scenes/squad/officer_field.json";
    const std::string repository = bench::FindRepository({scene, "data/templates/OfficerCommandRUS.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/squad/officer_field.json)");
        return;
    }
    std::vector<double> frameMs;
    int dead = 0, commanded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ObjectRef> people, commanders;
        auto world = bench::SetUpScene(state, repository, scene, [&](World& w) {
            const int perRank = MenPerSide / Ranks;
            for (int side = 0; side < 2; ++side) {
                const float yaw = side == 0 ? 0.f : 180.f;
                auto place = [&](const char* kind, float x, float back) {
                    const Vector3 at(x, GroundHeight, side == 0 ? -back : Gap + back);
                    Object* o = w.Instantiate(kind, at, Math::Euler({0.f, yaw, 0.f}));
                    if (o) people.emplace_back(o);
                    return o;
                };
                for (int i = 0; i < MenPerSide; ++i)
                    place(side == 0 ? "SoldierS" : "SoldierN", 2.f * static_cast<float>(i % perRank) - perRank,
                          3.f * static_cast<float>(i / perRank));
                for (int i = 0; i < OfficersPerSide; ++i) {
                    const bool commands = i % CommandEvery == 0;
                    const char* kind = side == 0 ? (commands ? "OfficerCommandFIN" : "OfficerFIN")
                                                 : (commands ? "OfficerCommandRUS" : "OfficerRUS");
                    Object* officer = place(kind, 100.f * static_cast<float>(i) / OfficersPerSide - 50.f, 3.f * Ranks + 2.f);
                    if (officer && commands) commanders.emplace_back(officer);
                }
            }
        });
        if (!world) return;
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds);

        state.PauseTiming();
        dead = static_cast<int>(std::count_if(people.begin(), people.end(), [](const ObjectRef& p) {
            const SoldierMotor* body = p ? p->GetComponent<SoldierMotor>() : nullptr;
            return !body || body->Dead;
        }));
        commanded = 0;
        for (const ObjectRef& c : commanders)
            if (const OfficerCommandAI* command = c ? c->GetComponentInChildren<OfficerCommandAI>() : nullptr)
                commanded += static_cast<int>(command->SoldiersUnderCommand.size());
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "officers_60_men_200");
    state.counters["dead"] = dead;
    state.counters["under_command"] = commanded;
}
BENCHMARK(BM_OfficersMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
