// The strongpoint recount with 200 people of each side crowding one point: the time of one recount
// (dropping the gone from both tallies and deciding the owner), with nobody gone and no change of
// hands, as every entry, exit and death in a crowded point costs it.
#include "BenchMinute.h"

#include <string>

#include "front/StrongpointControl.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace {

void BM_StrongpointRecount(benchmark::State& state) {
    const std::string repository = bench::FindRepository({"tests/scenes/front/strongpoint.json", "tests/scenes/front/boot.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/front/strongpoint.json)");
        return;
    }
    std::unique_ptr<World> world = bench::NewWorld(repository);
    world->LoadSceneNow(repository + "/tests/scenes/front/boot.json");
    world->LoadSceneNow(repository + "/tests/scenes/front/strongpoint.json");
    StrongpointControl* fort = nullptr;
    for (Object* o : world->Objects())
        if (o->Name == "Fort") fort = o->GetComponent<StrongpointControl>();
    if (!fort) {
        state.SkipWithError("the fixture has no Fort");
        return;
    }
    const int perSide = static_cast<int>(state.range(0));
    for (int i = 0; i < perSide; ++i) {
        fort->ConfederateSoldiersNear.emplace_back(&world->CreateObject("Finn"));
        fort->UnionSoldiersNear.emplace_back(&world->CreateObject("Russian"));
    }
    fort->Faction = 1;                                 // a tie: side 1 keeps it, nothing changes hands
    for (auto _ : state) {
        fort->UpdateStrongpoint();
        benchmark::DoNotOptimize(fort->Faction);
    }
    state.counters["people"] = 2.0 * perSide;
    bench::ReportPeakMemory(state);
}

BENCHMARK(BM_StrongpointRecount)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
