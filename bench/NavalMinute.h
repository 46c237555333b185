#pragma once
// The set-up the warship benches share: a scene of open sea, the ships each bench places on it
// (their AI takes over 30 s after the start, untimed), then a timed minute, reported per frame of
// the fixed 1/30 s frame time (median, mean, worst, peak memory) with the minute's outcome: the
// distance sailed, the hits taken and the ships destroyed.
#include "BenchMinute.h"

#include <string>
#include <vector>

#include "naval/IroncladControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace bench {

struct ShipPlace {
    const char* Kind;
    Vector3 At;
    float Yaw;
};

// place(i) gives ship i's template and pose; ready(ship) readies each placed ship.
template <typename Place, typename Ready>
void NavalMinute(benchmark::State& state, const std::string& scene, int ships, Place place, Ready ready, const std::string& stem) {
    constexpr double AIStart = 31.0, GameSeconds = 60.0;
    const std::string repository = FindRepository({scene, "data/templates/SteamerGunboatRUS.json"});
    if (repository.empty()) {
        state.SkipWithError(("run from the repository or build/bench (looked for " + scene + ")").c_str());
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = NewWorld(repository);
        Tally<IroncladControl> tally(*world, {});
        try {
            world->LoadSceneNow(repository + "/" + scene);
            for (int i = 0; i < ships; ++i) {
                const ShipPlace p = place(i);
                Object* ship = world->Instantiate(p.Kind, p.At, Math::Euler({0.f, p.Yaw, 0.f}));
                if (!ship) continue;
                ready(*ship);
                tally.Add(ship->GetComponent<IroncladControl>());
            }
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        world->RunSeconds(AIStart);
        tally.Observe();
        tally.Restart();                       // the timed minute counts from here
        state.ResumeTiming();

        frameMs = TimedFrames(*world, AIStart + GameSeconds, [&] { tally.Observe(); });

        state.PauseTiming();
        tally.Report(state);
        world.reset();
        state.ResumeTiming();
    }
    ReportFrames(state, frameMs, stem);
}

} // namespace bench
