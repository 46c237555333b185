// A minute of game time in the nation layer (GameMainNew) with 200 more labourers at the labour
// camp, and with none for the layer's own cost beside them, headless: they stand in rows of 20,
// 1.5 m apart, round their work square west of the camp, each brain given that square, and stroll,
// stand and turn at random (their feelers turning them from one another) as labourers at work do,
// their sheets feeling the overseer every 30 s; one in ten follows the player, who stands off at
// the camp. The plantation's fields are not in it. Reported per frame of the fixed frame time:
// median, mean and worst, with the metres the labourers walked in all.
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "government/HumanAI.h"
#include "government/HumanMotor.h"
#include "government/SlaveManager.h"
#include "infantry/HumanStats.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace {

constexpr double GameSeconds = 60.0;
constexpr int Columns = 20;
constexpr float Spacing = 1.5f;
const Vector3 Square(-168.f, 2.f, -222.f);     // the camp's work square (nation/labour_camp.json)

std::vector<Object*> PlaceLabourers(World& world, int count) {
    std::vector<Object*> made;
    for (int row = 0; row * Columns < count; ++row)
        for (int column = 0; column < Columns; ++column) {
            const Vector3 at = Square + Vector3((column - Columns / 2) * Spacing, 0.f, (row - 5) * Spacing);
            Object* man = world.Instantiate("Labourer", at, Math::Euler({0.f, 37.f * static_cast<float>(column + row), 0.f}));
            if (!man) continue;
            if (HumanAI* brain = man->GetComponent<HumanAI>()) {
                brain->Arearange = 6;
                brain->RallyPoint = Square;
            }
            if (HumanStats* sheet = man->GetComponent<HumanStats>()) sheet->StartRoutine("MainTimer");
            if ((row * Columns + column) % 10 == 0)
                if (HumanMotor* body = man->GetComponent<HumanMotor>()) {
                    body->Opmode = 1;
                    if (SlaveManager::Instance) SlaveManager::Instance->SlavesFollowing.emplace_back(man);
                }
            made.push_back(man);
        }
    return made;
}

void BM_LabourersMinute(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string repository = bench::FindRepository({"data/scenes/GameMainNew.json", "data/templates/Labourer.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the nation layer)");
        return;
    }
    std::vector<double> frameMs;
    double walked = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        std::vector<ObjectRef> labourers;
        std::vector<Vector3> last;
        try {
            world->LoadSceneNow("Boot", LoadMode::Single, true);
            world->LoadSceneNow("GameMainNew");
            for (Object* man : PlaceLabourers(*world, count)) {
                labourers.emplace_back(man);
                last.push_back(man->GetTransform().Position());
            }
            world->Frame();
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        walked = 0.0;
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, world->Now() + GameSeconds, [&] {
            for (std::size_t i = 0; i < labourers.size(); ++i)
                if (const Object* man = labourers[i].Get()) {
                    const Vector3 at = man->GetTransform().Position();
                    walked += glm::distance(Vector2(at.x, at.z), Vector2(last[i].x, last[i].z));
                    last[i] = at;
                }
        });

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "labourers" + std::to_string(count));
    state.counters["labourers"] = count;
    state.counters["walked_m"] = walked;
}
BENCHMARK(BM_LabourersMinute)->Arg(0)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
