// A minute of game time among 500 finds of every kind and 100 daily supply sites spread over 200 m
// square, the clock at noon so that the sites' goods come out, with the player walking a loop
// among them at 4 m/s, collecting what he passes, headless: every waiting find's 2 s range test,
// every site's 15 s clock test. Reported per frame of the fixed frame time: the median, the mean
// and the worst, the peak memory, and the finds and sites he took goods from.
#include <cmath>
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "camp/ResFoundControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr double GameSeconds = 60.0;
constexpr const char* Fixture = "tests/scenes/camp/camp_life.json";

void Spread(World& world) {
    const auto kind = [](ResFoundControl& find, int i) {
        switch (i % 8) {
        case 0: find.Wood = true; break;
        case 1: find.Oil = true; break;
        case 2: find.Cotton = true; break;
        case 3: find.Iron = true; break;
        case 4: find.Coal = true; break;
        case 5: find.Tobacco = true; break;
        case 6: find.XP = true; break;
        default: find.Patriotism = true; break;
        }
    };
    // Finds every 8 m on a 25 x 20 grid, sites every 20 m on a 10 x 10 grid between them.
    for (int i = 0; i < 500; ++i) {
        const Vector3 at(-96.f + 8.f * static_cast<float>(i % 25), 0.f, -76.f + 8.f * static_cast<float>(i / 25));
        if (Object* find = world.Instantiate("SupplyFind", at, Quaternion(1.f, 0.f, 0.f, 0.f)))
            kind(*find->GetComponent<ResFoundControl>(), i);
    }
    for (int i = 0; i < 100; ++i) {
        const Vector3 at(-94.f + 20.f * static_cast<float>(i % 10), 0.f, -94.f + 20.f * static_cast<float>(i / 10));
        if (Object* site = world.Instantiate("DailySupplySite", at, Quaternion(1.f, 0.f, 0.f, 0.f)))
            kind(*site->GetComponent<ResFoundControl>(), i);
    }
}

void BM_PickupsMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/SupplyFind.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the camp life fixture)");
        return;
    }
    std::vector<double> frameMs;
    int taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        try {
            world->LoadSceneNow(repository + "/" + Fixture);
            Spread(*world);
            world->Frame();
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        Object* player = PlayerMotor::Player.Get();
        state.ResumeTiming();

        // A loop of 70 m radius at 4 m/s through the grid.
        frameMs = bench::TimedFrames(*world, GameSeconds, [&] {
            if (!player) return;
            const float a = static_cast<float>(world->Now()) * 4.f / 70.f;
            player->GetTransform().SetPosition(Vector3(70.f * std::sin(a), 0.05f, 70.f * std::cos(a)));
        });

        state.PauseTiming();
        taken = 0;
        for (Object* o : world->Objects())
            if (const auto* find = o->GetComponent<ResFoundControl>()) taken += find->ResTaken;
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "pickups");
    state.counters["taken"] = taken;
}
BENCHMARK(BM_PickupsMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
