#include "world/SectorTerrainManager.h"

#include <string>

#include "persistence/LoadManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"

SectorTerrainManager* SectorTerrainManager::Instance = nullptr;

namespace {
bool IsSectorScene(int scenenr) {
    return scenenr >= SectorTerrainManager::FirstSectorScene && scenenr <= SectorTerrainManager::LastSectorScene;
}

// The menu and battle scenes hold the low build indexes, so a sector's terrain goes by its name.
std::string SectorSceneName(int scenenr) { return "Sector" + std::to_string(scenenr); }
} // namespace

// A resumed campaign goes on in the sector it was saved in; a stored number that names no sector
// falls back to sector 3, where a new game begins.
void SectorTerrainManager::OnCreate() {
    Instance = this;
    int sector = 3;
    if (LoadManager::Instance && LoadManager::Instance->LoadingGame) {
        sector = Prefs::GetInt("ActiveSector", 3);
        if (!IsSectorScene(sector)) {
            Log::Write("SectorTerrainManager: \"ActiveSector\" holds ", sector, ", no sector; sector 3 loads");
            sector = 3;
        }
    }
    if (!SceneLoaded(sector)) LoadSceneAdditive(sector);
}

void SectorTerrainManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The scene data's list may be short: what it leaves out counts as not loaded.
bool SectorTerrainManager::SceneLoaded(int scenenr) const {
    return IsSectorScene(scenenr) && static_cast<std::size_t>(scenenr) < ScenesLoaded.size() && ScenesLoaded[scenenr];
}

void SectorTerrainManager::SetLoaded(int scenenr, bool loaded) {
    if (ScenesLoaded.size() <= static_cast<std::size_t>(LastSectorScene)) ScenesLoaded.resize(LastSectorScene + 1, false);
    ScenesLoaded[scenenr] = loaded;
    ActiveTerrains += loaded ? 1 : -1;
}

void SectorTerrainManager::LoadSceneAdditive(int scenenr) {
    if (!IsSectorScene(scenenr) || !UseAdditiveTerrains || SceneLoaded(scenenr)) return;
    if (unloadWhenIn[scenenr]) {               // still loading: it simply stays
        unloadWhenIn[scenenr] = false;
        SetLoaded(scenenr, true);
        return;
    }
    if (!SceneLoader::SceneExists(SectorSceneName(scenenr))) {
        Log::ProgrammingError("SectorTerrainManager: no scene \"", SectorSceneName(scenenr), "\" for sector ", scenenr);
        return;
    }
    SceneToLoad = scenenr;
    SetLoaded(scenenr, true);
    StartRoutine("LoadNewSceneAdd");
}

Routine SectorTerrainManager::LoadNewSceneAdd() {
    const int scenenr = SceneToLoad;
    World& world = GetObject().GetWorld();
    const std::string name = SectorSceneName(scenenr);
    std::shared_ptr<SceneLoadOperation> op = world.LoadSceneAsync(name, LoadMode::Additive);
    async1 = op;
    loading[scenenr] = op;
    while (!op->Done) co_await NextFrame();
    loading[scenenr].reset();
    if (op->Failed) {
        if (SceneLoaded(scenenr)) SetLoaded(scenenr, false);
        unloadWhenIn[scenenr] = false;
        co_return;
    }
    if (unloadWhenIn[scenenr]) {
        unloadWhenIn[scenenr] = false;
        world.UnloadScene(name);
    }
}

void SectorTerrainManager::UnLoadSceneAdditive(int scenenr) {
    // A scene never loaded has nothing to unload, and must not count down the loaded ones.
    if (!IsSectorScene(scenenr) || !SceneLoaded(scenenr)) return;
    SetLoaded(scenenr, false);
    if (loading[scenenr] && !loading[scenenr]->Done) {
        unloadWhenIn[scenenr] = true;
        return;
    }
    GetObject().GetWorld().UnloadScene(SectorSceneName(scenenr));
}

void SectorTerrainManager::Describe(TypeInfo<SectorTerrainManager>& t) {
    t.Field("UseAdditiveTerrains", &SectorTerrainManager::UseAdditiveTerrains)
        .Field("ScenesLoaded", &SectorTerrainManager::ScenesLoaded)
        .Field("ActiveSector", &SectorTerrainManager::ActiveSector)
        .Routine("LoadNewSceneAdd", &SectorTerrainManager::LoadNewSceneAdd);
}

REGISTER_COMPONENT(SectorTerrainManager);
