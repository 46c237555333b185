#pragma once
#include <array>

#include "platform/Component.h"

// Loads and unloads the sector terrain scenes (sectors 1 to 124, the scene of sector N named
// "SectorN") beside the battle scene, in the background. Which sectors to load around the player is the terrain subsystem's choice.
class SectorTerrainManager : public Component {
public:
    static SectorTerrainManager* Instance;
    static constexpr int FirstSectorScene = 1, LastSectorScene = 124;

    int ActiveSector = 0;                      // the sector whose terrain scene is wanted
    bool AdditiveTerrainsOn = false;           // the battle's ground comes in sector scenes
    int ActiveTerrains = 0;                    // sector scenes loaded or loading

    void OnCreate() override;
    void OnDestroy() override;

    void LoadSceneAdditive(int scenenr);
    void UnLoadSceneAdditive(int scenenr);

    bool SceneLoaded(int scenenr) const;       // loaded or loading

    static void Describe(TypeInfo<SectorTerrainManager>& t);

private:
    std::array<bool, LastSectorScene + 1> sceneLoaded{};   // by sector number
};
