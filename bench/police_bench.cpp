// A minute of game time in the nation layer (GameMainNew) with ten police stations, headless: the
// scene's own station east of the start place and nine more 30 m to either side of a 370 m way
// east from it, each keeping the justice ministry's quota of cars and officers (4 and 6 in the
// two cases), and the prison with its guards 65 m off the way. The player is carried along the
// way and back at a car's speed (15 m/s), so the stations' folders switch on and off as he comes
// and goes, and the prison's guards come as he passes. Reported per frame of the fixed frame
// time: median, mean and worst, with the officers on the police roll at the end.
#include <cmath>
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "government/MinistryOfJusticeManager.h"
#include "government/PoliceManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr double GameSeconds = 60.0;
constexpr int MoreStations = 9;
constexpr float Speed = 15.f;                  // m/s
const Vector3 WayStart(-150.f, 2.f, -70.f), WayEnd(220.f, 2.f, -120.f);

void PlaceStations(World& world, int quota) {
    if (MinistryOfJusticeManager* justice = MinistryOfJusticeManager::Instance) {
        justice->PoliceCarsDeployedPerStation = quota;
        justice->PoliceOfficersDeployedPerStation = quota;
    }
    for (int i = 0; i < MoreStations; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(MoreStations - 1);
        const Vector3 along = WayStart + (WayEnd - WayStart) * t;
        world.Instantiate("PoliceStation", along + Vector3(0.f, 0.f, i % 2 ? 30.f : -30.f), Math::Euler({0.f, 0.f, 0.f}));
    }
}

void CarryThePlayer(const World& world) {
    PlayerMotor* player = PlayerMotor::Instance;
    if (!player) return;
    const float way = glm::distance(WayStart, WayEnd);
    const float along = std::fmod(Speed * static_cast<float>(world.Now()), 2.f * way);
    const float t = (along < way ? along : 2.f * way - along) / way;
    player->GetTransform().SetPosition(WayStart + (WayEnd - WayStart) * t + Vector3(0.f, 0.05f, 0.f));
}

void BM_PoliceMinute(benchmark::State& state) {
    const int quota = static_cast<int>(state.range(0));
    const std::string repository = bench::FindRepository({"data/scenes/GameMainNew.json", "data/templates/PoliceStation.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the nation layer)");
        return;
    }
    std::vector<double> frameMs;
    std::size_t police = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        try {
            world->LoadSceneNow("Boot", LoadMode::Single, true);
            world->LoadSceneNow("GameMainNew");
            PlaceStations(*world, quota);
            world->Frame();
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, world->Now() + GameSeconds, [&] { CarryThePlayer(*world); });

        state.PauseTiming();
        police = PoliceManager::Instance ? PoliceManager::Instance->PoliceOfficers.size() : 0;
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "police_quota" + std::to_string(quota));
    state.counters["police_on_roll"] = static_cast<double>(police);
}
BENCHMARK(BM_PoliceMinute)->Arg(4)->Arg(6)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
