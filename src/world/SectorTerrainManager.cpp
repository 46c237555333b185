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
// falls back to sector 3, where a new game begins. A new game's sectors are the terrain's choice.
void SectorTerrainManager::OnCreate() {
    Instance = this;
    if (!(LoadManager::Instance && LoadManager::Instance->LoadingGame)) return;
    int sector = Prefs::GetInt("ActiveSector", 3);
    if (!IsSectorScene(sector)) {
        Log::Write("SectorTerrainManager: \"ActiveSector\" holds ", sector, ", no sector; sector 3 loads");
        sector = 3;
    }
    if (!SceneLoaded(sector)) LoadSceneAdditive(sector);
}

void SectorTerrainManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool SectorTerrainManager::SceneLoaded(int scenenr) const { return IsSectorScene(scenenr) && sceneLoaded[scenenr]; }

void SectorTerrainManager::LoadSceneAdditive(int scenenr) {
    if (!IsSectorScene(scenenr) || !AdditiveTerrainsOn || sceneLoaded[scenenr]) return;
    World& world = GetObject().GetWorld();
    const std::string name = SectorSceneName(scenenr);
    if (!SceneLoader::SceneExists(name)) {
        Log::ProgrammingError("SectorTerrainManager: no scene \"", name, "\" for sector ", scenenr);
        return;
    }
    sceneLoaded[scenenr] = true;
    ++ActiveTerrains;
    world.LoadSceneAsync(name, LoadMode::Additive);
}

void SectorTerrainManager::UnLoadSceneAdditive(int scenenr) {
    // A scene never loaded has nothing to unload, and must not count down the loaded ones.
    if (!IsSectorScene(scenenr) || !sceneLoaded[scenenr]) return;
    GetObject().GetWorld().UnloadScene(SectorSceneName(scenenr));
    sceneLoaded[scenenr] = false;
    --ActiveTerrains;
}

void SectorTerrainManager::Describe(TypeInfo<SectorTerrainManager>& t) {
    t.Field("ActiveSector", &SectorTerrainManager::ActiveSector)
        .Field("AdditiveTerrainsOn", &SectorTerrainManager::AdditiveTerrainsOn);
}

REGISTER_COMPONENT(SectorTerrainManager);
