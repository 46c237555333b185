// A minute of game time of the game's riflemen, 100, 200 or 400 on each side (the argument), facing
// each other 120 m apart on open ground, headless: bodies, brains, pulsed sensors, line-of-sight
// rays and whatever bullets fly. With a second argument of 1 a land mine goes off among them every
// frame (at the feet of the men in turn, alive or dead), its blast pushing and hurting everyone
// within 10 m. With a second argument of 2 five men of each side are drummers, their auras steadying
// the men about them, and ten campfires burn in a row midway between the ranks. Reported per frame of the fixed 1/30 s frame time: the median, mean
// and worst, the process's peak memory and the dead. The first frame, which puts the world's
// bodies into the physics world, is left out of those and reported on its own
// (first_frame_ms), as the other benches settle their worlds before timing; frames are counted
// from the second. FRONTLINE_BENCH_DUMP=FOLDER writes the state at the end of each run there, to
// compare two builds' battles byte for byte. living_asleep is the share of the living men's bodies
// asleep, over all frames. To look at a few frames alone: FRONTLINE_BENCH_SECONDS=S
// ends the battle after S seconds of game time, and FRONTLINE_BENCH_COLLECT=FIRST-LAST (frames
// counted as reported) has callgrind collect only while those frames run
// (valgrind --tool=callgrind --collect-atstart=no).
#include "BenchMinute.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "infantry/LandmineControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/StateDump.h"
#include "platform/World.h"

namespace {

constexpr int Ranks = 4;
constexpr float Gap = 120.f;                   // metres between the front ranks
constexpr double GameSeconds = 60.0;
constexpr float GroundHeight = 5.f;            // the fixture's ground, above the sea

double BattleSeconds() {
    const char* seconds = std::getenv("FRONTLINE_BENCH_SECONDS");
    return seconds && *seconds ? std::atof(seconds) : GameSeconds;
}

// The frames that callgrind collects, as the report counts them; none unless asked.
std::pair<std::size_t, std::size_t> CollectedFrames() {
    const char* range = std::getenv("FRONTLINE_BENCH_COLLECT");
    if (!range || !*range) return {0, 0};
    char* end = nullptr;
    const std::size_t first = std::strtoul(range, &end, 10);
    const std::size_t last = *end == '-' ? std::strtoul(end + 1, nullptr, 10) : first;
    return {first, last + 1};                  // as indices of the frames run, the end one past
}

// The battle's frames, each timed; with blasts, a mine is set off at the feet of a man each frame,
// the next of them; observe runs after each frame, outside its time.
template <typename Observe>
std::vector<double> BattleFrames(World& world, const std::vector<SoldierMotor*>& men, bool blasts, Observe observe) {
    std::vector<double> frameMs;
    std::size_t next = 0;
    const double seconds = BattleSeconds();
    const auto [collectFrom, collectTo] = CollectedFrames();
    while (world.Now() < seconds) {
        if (collectFrom != collectTo && (frameMs.size() == collectFrom || frameMs.size() == collectTo)) {
            CALLGRIND_TOGGLE_COLLECT;
        }
        const double start = bench::ThreadMilliseconds();
        const SoldierMotor* at = !blasts || men.empty() ? nullptr : men[(next++ * 37) % men.size()];
        if (at) {
            Object* mine = world.Instantiate("LandMine", at->GetTransform().Position(), Quaternion(1.f, 0.f, 0.f, 0.f));
            if (LandmineControl* control = mine ? mine->GetComponent<LandmineControl>() : nullptr) control->Explode();
        }
        world.Frame();
        frameMs.push_back(bench::ThreadMilliseconds() - start);
        observe();
    }
    return frameMs;
}

void BM_InfantryBattleMinute(benchmark::State& state) {
    const std::string repository =
        bench::FindRepository({"tests/scenes/infantry/brain_battle.json", "data/templates/SoldierS.json"});
    if (repository.empty()) {
        state.SkipWithError("run from the repository or build/bench (looked for tests/scenes/infantry/brain_battle.json)");
        return;
    }
    const int perSide = static_cast<int>(state.range(0));
    const bool blasts = state.range(1) == 1;
    const bool camp = state.range(1) == 2;
    const std::string name = "infantry_" + std::to_string(perSide) + (blasts ? "_blasts" : camp ? "_drummers_fires" : "");
    std::vector<double> frameMs;
    double firstFrameMs = 0.0;
    int dead = 0;
    long living = 0, asleep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = bench::NewWorld(repository);
        std::vector<SoldierMotor*> men;
        try {
            world->LoadSceneNow(repository + "/tests/scenes/infantry/brain_battle.json");
            bench::FlattenGround(*world);
            const int perRank = perSide / Ranks;
            for (int side = 0; side < 2; ++side)
                for (int i = 0; i < perSide; ++i) {
                    const float x = 2.f * static_cast<float>(i % perRank) - perRank;
                    const float back = 3.f * static_cast<float>(i / perRank);
                    const Vector3 at(x, GroundHeight, side == 0 ? -back : Gap + back);
                    // Every fifth of the side's men in turn across the ranks is a drummer.
                    const bool drummer = camp && i % (perSide / 5) == perSide / 10;
                    const char* kind = side == 0 ? (drummer ? "DrummerS" : "SoldierS") : (drummer ? "DrummerN" : "SoldierN");
                    Object* man = world->Instantiate(kind, at, Math::Euler({0.f, side == 0 ? 0.f : 180.f, 0.f}));
                    if (man) men.push_back(man->GetComponent<SoldierMotor>());
                }
            for (int fire = 0; camp && fire < 10; ++fire) {
                const Vector3 at(-45.f + 10.f * static_cast<float>(fire), GroundHeight, Gap * 0.5f);
                world->Instantiate("CampFire", at, Quaternion(1.f, 0.f, 0.f, 0.f));
            }
        } catch (const DataError& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.ResumeTiming();

        living = asleep = 0;
        auto tally = [&] {
            for (const SoldierMotor* m : men) {
                if (!m || m->Dead) continue;
                ++living;
                if (const Rigidbody* body = m->GetComponent<Rigidbody>(); body && body->IsSleeping()) ++asleep;
            }
        };
        frameMs = BattleFrames(*world, men, blasts, tally);
        if (!frameMs.empty()) {
            firstFrameMs = frameMs.front();
            frameMs.erase(frameMs.begin());
        }

        state.PauseTiming();
        dead = static_cast<int>(std::count_if(men.begin(), men.end(), [](const SoldierMotor* m) { return m && m->Dead; }));
        if (const char* folder = std::getenv("FRONTLINE_BENCH_DUMP"); folder && *folder) {
            const std::string path = std::string(folder) + "/" + name + ".json";
            if (!StateDump::WriteFile(*world, path)) state.SkipWithError(("cannot write the state dump to " + path).c_str());
        }
        world.reset();
        state.ResumeTiming();
    }
    bench::ReportFrames(state, frameMs, name);
    state.counters["first_frame_ms"] = firstFrameMs;
    state.counters["dead"] = dead;
    state.counters["living_asleep"] = living ? static_cast<double>(asleep) / static_cast<double>(living) : 0.0;
}
BENCHMARK(BM_InfantryBattleMinute)
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({400, 0})
    ->Args({200, 1})
    ->Args({200, 2})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace
