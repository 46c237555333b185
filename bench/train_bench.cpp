// A minute of game time of two AI trains running their line while the player drives a third on the
// line beside it, headless, on the rail line fixture: both AI drivers of the side he fights, their
// trains started at once and turning at random, his at half steam. Reported per frame of the fixed
// 1/30 s frame time: the median, mean and worst, the peak memory, and how far each train ran.
#include "BenchMinute.h"

#include <cmath>
#include <string>

#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "vehicles/TrainAI.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainManager.h"

namespace {

constexpr double GameSeconds = 60.0;

void BM_TrainsMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({"tests/scenes/vehicles/rail_line.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/vehicles/rail_line.json)");
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        TrainEngine* trains[3] = {};
        auto world = bench::SetUpScene(state, repository, "tests/scenes/vehicles/rail_line.json", [&](World& w) {
            const std::string names[] = {"Loco", "OtherLoco", "SideLoco"};
            for (Object* o : w.Objects())
                for (int i = 0; i < 3; ++i)
                    if (o->Name == names[i]) trains[i] = o->GetComponent<TrainEngine>();
            for (int i = 0; i < 2; ++i) {
                if (!trains[i]) continue;
                trains[i]->Faction = 1;                      // the side a Soviet player fights
                trains[i]->TrainStarted = true;
                trains[i]->SpeedControlAI = 0.5f;
                trains[i]->GetObject().AddComponent<TrainAI>()->RefTrainEngine = trains[i];
            }
            // He stands at the third locomotive's controls, riding it at half steam.
            if (Object* player = PlayerMotor::Player.Get(); player && trains[2]) {
                Transform& body = player->GetTransform();
                body.SetPosition(trains[2]->GetTransform().Position() + Vector3(0.f, 1.6f, -3.f));
                body.SetParent(&trains[2]->GetObject(), true);
                trains[2]->PlayerDriving = trains[2]->TrainStarted = true;
            }
            if (TrainManager::Instance) TrainManager::Instance->SteamSliderValue = 0.5f;
        });
        if (!world) return;
        Vector3 from[3];
        for (int i = 0; i < 3; ++i) from[i] = trains[i] ? trains[i]->GetTransform().Position() : Vector3(0.f);
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds);

        state.PauseTiming();
        for (int i = 0; i < 3; ++i)
            if (trains[i]) state.counters["ran_m_" + std::to_string(i + 1)] = std::round(glm::distance(trains[i]->GetTransform().Position(), from[i]));
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "trains_3");
}
BENCHMARK(BM_TrainsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
