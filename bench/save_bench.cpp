// The Soviet campaign save in the nation layer (GameMainNew) with 300 structure records since the
// last save, written and committed to a settings file on disk; and the restore of a slot holding
// 300 structure records, every one re-created from its template. Processor time of the call alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchMinute.h"

#include "camp/BuildManagerDefense.h"
#include "frame/GameManager.h"
#include "persistence/LoadManager.h"
#include "persistence/SaveManager.h"
#include "platform/DataError.h"
#include "platform/Prefs.h"
#include "platform/World.h"

namespace {

constexpr int Records = 300;

// Owns a temporary directory for one benchmark. Declare it before the world: locals are destroyed
// in reverse order, so the world is gone before the settings are closed and the directory deleted.
struct Store {
    std::filesystem::path Dir;
    Store() {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp overwrites the six X's in place, hence the writable string. If it fails, Dir
        // stays empty and the destructor removes nothing.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/save_bench.XXXXXX";
        if (mkdtemp(pattern.data())) Dir = pattern;
    }
    ~Store() {
        // Close first, so that the settings file is no longer open when its directory goes.
        Prefs::Close();
        if (!Dir.empty()) std::filesystem::remove_all(Dir);
    }
};

// Loads Boot, sets faction and mode on the GameManager it brings, and only then loads the nation
// layer, so the layer starts with both in place. On false the benchmark is already marked as
// skipped, and the caller must simply return.
bool EnterNationLayer(World& world, benchmark::State& state) {
    try {
        world.LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->UnionFaction = true;
        GameManager::Instance->GameMode = 0;
        world.LoadSceneNow("GameMainNew");
        for (int i = 0; i < 30; ++i) world.Frame();
    } catch (const DataError& e) {
        state.SkipWithError(e.what());
        return false;
    }
    if (!BuildManagerDefense::Instance || !SaveManager::Instance || !LoadManager::Instance) {
        state.SkipWithError("GameMainNew holds no defence builder, save writer or reader");
        return false;
    }
    return true;
}

// The three lists run in parallel, so each record adds one entry to each. Record 25, for example,
// stands at x -125, z -147, turned 90 degrees.
void AddRecords(BuildManagerDefense& defence) {
    for (int i = 0; i < Records; ++i) {
        defence.BuildTypeNr.push_back(1);
        defence.BuildPos.push_back({-140.f + static_cast<float>(i % 20) * 3.f, 2.f, -150.f + static_cast<float>(i / 20) * 3.f});
        defence.BuildRot.push_back({0.f, static_cast<float>(i % 4) * 90.f, 0.f});
    }
}

std::string Repository(benchmark::State& state) {
    const std::string repository = bench::FindRepository({"data/scenes/GameMainNew.json"});
    if (repository.empty()) state.SkipWithError("run from the repository or build/bench (looked for GameMainNew)");
    return repository;
}

void BM_SovietSaveAndCommit(benchmark::State& state) {
    const std::string repository = Repository(state);
    if (repository.empty()) return;
    Store store;
    auto world = bench::NewWorld(repository);
    // The empty-directory test comes first, so Open is never tried on a bare relative path.
    if (store.Dir.empty() || !Prefs::Open((store.Dir / "prefs.sqlite").string())) {
        state.SkipWithError("no settings file to commit to");
        return;
    }
    if (!EnterNationLayer(*world, state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        AddRecords(*BuildManagerDefense::Instance);
        state.ResumeTiming();
        // The clock is read right around the call, which keeps the cost of pausing and resuming
        // out of the figure. The counter is overwritten on each pass, so the last one is reported.
        const double start = bench::ThreadMilliseconds();
        SaveManager::SaveGameToDisk();
        state.counters["ms"] = bench::ThreadMilliseconds() - start;
    }
    state.counters["records_stored"] = Prefs::GetInt("USavedBuildCount");
    bench::ReportPeakMemory(state);
}

void BM_SovietRestore(benchmark::State& state) {
    const std::string repository = Repository(state);
    if (repository.empty()) return;
    Store store;
    auto world = bench::NewWorld(repository);
    if (!EnterNationLayer(*world, state)) return;
    // The slot is filled once, ahead of the loop, and each pass restores from it.
    AddRecords(*BuildManagerDefense::Instance);
    SaveManager::SaveGameToDisk();
    for (auto _ : state) {
        state.PauseTiming();
        LoadManager::Instance->LoadingGame = false;       // a fresh scene, not yet restored
        if (!EnterNationLayer(*world, state)) return;
        // Entering the layer loads scenes anew, so the manager is looked up again through
        // Instance, not kept in a pointer across the load.
        LoadManager::Instance->LoadingGame = true;
        state.ResumeTiming();
        const double start = bench::ThreadMilliseconds();
        LoadManager::Instance->LoadGameUnion();
        state.counters["ms"] = bench::ThreadMilliseconds() - start;
    }
    // This is the number of records put in, not a count of what was restored.
    state.counters["records"] = Records;
    bench::ReportPeakMemory(state);
}

} // namespace

// The fixed count stops the library from repeating passes until it has enough timed work, since
// the untimed set-up around each call would be repeated too.
BENCHMARK(BM_SovietSaveAndCommit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SovietRestore)->Unit(benchmark::kMillisecond)->Iterations(5);
