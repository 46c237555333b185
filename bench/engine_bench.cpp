// The engine's own costs, apart from any game code: a frame of many timers and delayed calls, and
// copying templates in and out of play.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "PeakMemory.h"
#include "platform/Component.h"
#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/InputScript.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/World.h"

namespace {

namespace fs = std::filesystem;

// The bench's data lives in the source tree; the build tells the bench nothing, so look from where
// it is usually run (the repository or build/bench) and from the executable itself.
std::string FindBenchData() {
    std::vector<fs::path> candidates = {"bench/data", "../../bench/data"};
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) candidates.push_back(exe.parent_path() / "../../bench/data");
    for (const fs::path& dir : candidates)
        if (fs::is_regular_file(dir / "templates" / "Squad.json", ec)) return dir.lexically_normal().string();
    return {};
}

bool UseBenchData(benchmark::State& state, World::Options& options) {
    options.DataDir = FindBenchData();
    if (!options.DataDir.empty()) return true;
    state.SkipWithError("bench data not found: run from the repository or build/bench "
                        "(looked for bench/data/templates/Squad.json)");
    return false;
}

// --- a frame of timers ------------------------------------------------------------------------

// A soldier's usual load on the scheduler: a slow timer, a per-frame timer and delayed calls that
// put themselves back when they fire.
class BenchDrill : public Component {
public:
    float Phase = 0.f;      // seconds before the slow timer's first round, so rounds spread over frames
    int Rounds = 0;
    int Frames = 0;
    int Calls = 0;
    Vector3 Drift{0.f};

    void OnStart() override {
        StartRoutine("DrillTimer");
        StartRoutine("FrameTimer");
        Invoke("Resupply", 4.f + Phase);
        Invoke("Report", 7.f + Phase);
    }

    Routine DrillTimer() {
        co_await Wait(Phase);
        for (;;) {
            ++Rounds;
            co_await Wait(3.f);
        }
    }

    Routine FrameTimer() {
        for (;;) {
            ++Frames;
            Drift += Vector3(0.01f, 0.f, 0.02f);
            co_await NextFrame();
        }
    }

    void Resupply() {
        ++Calls;
        Invoke("Resupply", 4.f);
    }

    void Report() {
        ++Calls;
        Invoke("Report", 7.f);
    }

    static void Describe(TypeInfo<BenchDrill>& t) {
        t.Field("Phase", &BenchDrill::Phase);
        t.Method("Resupply", &BenchDrill::Resupply);
        t.Method("Report", &BenchDrill::Report);
        t.Routine("DrillTimer", &BenchDrill::DrillTimer);
        t.Routine("FrameTimer", &BenchDrill::FrameTimer);
    }
};
REGISTER_COMPONENT(BenchDrill);

constexpr int DrillCount = 10'000;

void BM_FrameOfTimersAndDelayedCalls(benchmark::State& state) {
    World::Options options;
    if (!UseBenchData(state, options)) return;
    World world(options);
    std::vector<BenchDrill*> drills;
    drills.reserve(DrillCount);
    for (int i = 0; i < DrillCount; ++i) {
        auto* drill = world.CreateObject("Drill").AddComponent<BenchDrill>();
        drill->Phase = static_cast<float>(i % 90) / 30.f;
        drills.push_back(drill);
    }
    world.RunSeconds(8.0);      // past every first round: from here each frame is like the next

    for (auto _ : state) world.Frame();

    long frames = 0, rounds = 0, calls = 0;
    for (const BenchDrill* d : drills) {
        frames += d->Frames;
        rounds += d->Rounds;
        calls += d->Calls;
    }
    benchmark::DoNotOptimize(drills.front()->Drift);
    if (frames < static_cast<long>(state.iterations()) * DrillCount || rounds == 0 || calls == 0)
        state.SkipWithError("the timers or delayed calls did not run");
    state.SetItemsProcessed(state.iterations() * DrillCount);
    bench::ReportPeakMemory(state);
}
BENCHMARK(BM_FrameOfTimersAndDelayedCalls)->Unit(benchmark::kMillisecond);

// --- templates in and out of play -------------------------------------------------------------

class BenchSquadLead;

class BenchSoldier : public Component {
public:
    int Rank = 1;
    float Health = 100.f;
    std::string Role;
    Ref<BenchSquadLead> Leader;
    ObjectRef Buddy;

    static void Describe(TypeInfo<BenchSoldier>& t) {
        t.Field("Rank", &BenchSoldier::Rank);
        t.Field("Health", &BenchSoldier::Health);
        t.Field("Role", &BenchSoldier::Role);
        t.Field("Leader", &BenchSoldier::Leader);
        t.Field("Buddy", &BenchSoldier::Buddy);
    }
};
REGISTER_COMPONENT(BenchSoldier);

class BenchKit : public Component {
public:
    int Ammo = 0;
    std::string Weapon;
    Vector3 Offset{0.f};

    static void Describe(TypeInfo<BenchKit>& t) {
        t.Field("Ammo", &BenchKit::Ammo);
        t.Field("Weapon", &BenchKit::Weapon);
        t.Field("Offset", &BenchKit::Offset);
    }
};
REGISTER_COMPONENT(BenchKit);

class BenchRadio : public Component {
public:
    float Range = 0.f;
    Ref<BenchSquadLead> Net;

    static void Describe(TypeInfo<BenchRadio>& t) {
        t.Field("Range", &BenchRadio::Range);
        t.Field("Net", &BenchRadio::Net);
    }
};
REGISTER_COMPONENT(BenchRadio);

class BenchSquadLead : public Component {
public:
    int Faction = 1;
    float Morale = 1.f;
    std::string Callsign;
    Vector3 Rally{0.f};
    std::vector<Ref<BenchSoldier>> Members;
    Ref<BenchRadio> Radio;

    static void Describe(TypeInfo<BenchSquadLead>& t) {
        t.Field("Faction", &BenchSquadLead::Faction);
        t.Field("Morale", &BenchSquadLead::Morale);
        t.Field("Callsign", &BenchSquadLead::Callsign);
        t.Field("Rally", &BenchSquadLead::Rally);
        t.Field("Members", &BenchSquadLead::Members);
        t.Field("Radio", &BenchSquadLead::Radio);
    }
};
REGISTER_COMPONENT(BenchSquadLead);

constexpr int SquadCount = 1'000;

// A copy whose references still point into the template would make the timing meaningless.
bool CopiesReferToThemselves(World& world, const Object& squad) {
    Object* copy = world.Instantiate(squad, Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    auto* lead = copy->GetComponent<BenchSquadLead>();
    const bool ok = lead && lead->Members.size() == 9 && lead->Members.back() &&
                    lead->Members.back()->GetObject().GetTransform().Parent() == copy &&
                    lead->Members.back()->Leader == lead && lead->Radio && lead->Radio->Net == lead;
    world.Destroy(*copy);
    world.Frame();
    return ok;
}

void BM_InstantiateAndDestroySquads(benchmark::State& state) {
    World::Options options;
    if (!UseBenchData(state, options)) return;
    World world(options);
    const Object* squad = nullptr;
    try {
        squad = &world.Template("Squad");
    } catch (const DataError& e) {
        state.SkipWithError((std::string("bench template Squad: ") + e.what()).c_str());
        return;
    }
    if (!CopiesReferToThemselves(world, *squad)) {
        state.SkipWithError("copies of Squad still refer to the template");
        return;
    }
    world.Frame();       // start from a quiet frame

    std::vector<Object*> spawned(SquadCount);
    const Quaternion facing(1.f, 0.f, 0.f, 0.f);
    for (auto _ : state) {
        for (int i = 0; i < SquadCount; ++i)
            spawned[i] = world.Instantiate(*squad, Vector3(static_cast<float>(i % 40) * 20.f, 0.f, static_cast<float>(i / 40) * 20.f), facing);
        for (Object* o : spawned) world.Destroy(*o);
        world.Frame();
    }

    if (!world.Objects().empty()) state.SkipWithError("destroyed squads are still in play");
    state.SetItemsProcessed(state.iterations() * SquadCount);
    bench::ReportPeakMemory(state);
}
BENCHMARK(BM_InstantiateAndDestroySquads)->Unit(benchmark::kMillisecond);

// --- a script's events at one game time -------------------------------------------------------

// Many taps due at one moment (a generated or recorded script), played to their end: the cost
// should grow with the number of taps, not with its square.
void BM_ScriptTapsAtOneTime(benchmark::State& state) {
    const int taps = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < taps; ++i) text += "0 tap 10 10\n";
    for (auto _ : state) {
        World world;
        InputScript script;
        std::string error;
        if (!script.Parse(text, "taps.txt", error) || !script.Bind(world, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        while (!script.Finished()) {
            if (!script.Feed(world, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            world.Frame();
        }
    }
    state.SetComplexityN(taps);
    bench::ReportPeakMemory(state);
}
BENCHMARK(BM_ScriptTapsAtOneTime)->RangeMultiplier(4)->Range(4096, 65536)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
