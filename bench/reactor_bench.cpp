// A minute of game time of the nation's reactor, headless: the core running in its 2 s cycles with
// the player in the control room (its panel open and refreshing), the site's staff about him, two
// meltdown clouds drifting off and pulsing every 2 to 3 s, and 20 strategic sites held by the
// nation paying their income. Reported per frame of the fixed frame time: the median, the mean and
// the worst, and the outcome: the clouds' pulses and the warheads made.
#include <string>
#include <vector>

#include "BenchMinute.h"

#include "nation/NuclearManager.h"
#include "nation/NuclearMeltdownCloud.h"
#include "nation/NuclearReactorControlRoom.h"
#include "nation/StrategicResourceControl.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr double GameSeconds = 60.0;
constexpr const char* Fixture = "tests/scenes/nation/reactor_bench.json";

// Rods half in, so the core runs without its alarm; two drifting clouds; every site the nation's.
void SetUpSite(World& world, std::vector<Ref<NuclearMeltdownCloud>>& clouds) {
    NuclearReactorControlRoom* room = NuclearManager::Instance ? NuclearManager::Instance->RefReactorControlRoom.Get() : nullptr;
    if (!room || !PlayerMotor::Instance) throw DataError("reactor bench: the fixture has no control room or player");
    room->ControlRods = 0.5f;
    const Vector3 at = room->GetTransform().Position();
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at + Vector3(-9.f, 0.05f, 0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    const int sites = [&] {
        int n = 0;
        for (Object* o : world.Objects())
            if (StrategicResourceControl* site = o->GetComponent<StrategicResourceControl>()) {
                site->ControlledByQuelmira();
                ++n;
            }
        return n;
    }();
    if (sites != 20) throw DataError("reactor bench: the fixture holds " + std::to_string(sites) + " strategic sites, not 20");
    for (int i = 0; i < 2; ++i) {
        Object* cloud = world.Instantiate("NuclearMeltdownCloud", at + Vector3(0.f, 0.f, 10.f * static_cast<float>(i)),
                                          Quaternion(1.f, 0.f, 0.f, 0.f));
        NuclearMeltdownCloud* drifting = cloud ? cloud->GetComponent<NuclearMeltdownCloud>() : nullptr;
        if (!drifting) throw DataError("reactor bench: the cloud template has no NuclearMeltdownCloud");
        drifting->MovingCloud = true;
        clouds.emplace_back(drifting);
    }
}

void BM_ReactorMinute(benchmark::State& state) {
    const std::string repository = bench::FindRepository({Fixture, "data/templates/NuclearMeltdownCloud.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for the reactor bench fixture)");
        return;
    }
    std::vector<double> frameMs;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Ref<NuclearMeltdownCloud>> clouds;
        auto world = bench::SetUpScene(state, repository, Fixture, [&](World& w) { SetUpSite(w, clouds); });
        if (!world) return;
        std::vector<ObjectRef> last(clouds.size());
        double pulses = 0;
        state.ResumeTiming();

        frameMs = bench::TimedFrames(*world, GameSeconds, [&] {
            for (std::size_t i = 0; i < clouds.size(); ++i) {
                const NuclearMeltdownCloud* cloud = clouds[i].Get();
                if (!cloud || !cloud->DmgCol || cloud->DmgCol == last[i]) continue;
                last[i] = cloud->DmgCol;
                ++pulses;
            }
        });

        state.PauseTiming();
        state.counters["pulses"] = pulses;
        state.counters["warheads"] = NuclearManager::Instance ? NuclearManager::Instance->NuclearWarheadsReady : 0;
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, "reactor");
}
BENCHMARK(BM_ReactorMinute)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
