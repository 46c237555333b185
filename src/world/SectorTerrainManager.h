#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/Component.h"

struct SceneLoadOperation;

// Loads and unloads the sector terrain scenes (sectors 1 to 124, the scene of sector N named
// "SectorN") beside the battle scene, in the background, while the player stands in the sector.
class SectorTerrainManager : public Component {
public:
    static SectorTerrainManager* Instance;
    static constexpr int FirstSectorScene = 1, LastSectorScene = 124;

    bool UseAdditiveTerrains = false;          // the battle's outlying ground comes in sector scenes
    std::vector<bool> ScenesLoaded;            // by sector number: loaded or loading
    int ActiveSector = 0;                      // the sector the player last entered
    int SceneToLoad = 0;                       // read by the load routine's first step
    std::shared_ptr<SceneLoadOperation> async1;   // the latest load in progress
    int ActiveTerrains = 0;                    // sector scenes loaded or loading

    void OnCreate() override;
    void OnDestroy() override;

    void LoadSceneAdditive(int scenenr);
    void UnLoadSceneAdditive(int scenenr);
    Routine LoadNewSceneAdd();

    bool SceneLoaded(int scenenr) const;       // loaded or loading

    static void Describe(TypeInfo<SectorTerrainManager>& t);

private:
    void SetLoaded(int scenenr, bool loaded);

    // A scene asked out while it still loads goes once it is in, unless it is asked back first.
    std::array<std::shared_ptr<SceneLoadOperation>, LastSectorScene + 1> loading{};
    std::array<bool, LastSectorScene + 1> unloadWhenIn{};
};
