#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// The game state that lives for the whole run: the user's settings (read from the store at
// creation), the menu's choices for the coming game, the running game's flags and the hall-of-fame
// totals. Other components read and write these fields directly; the menus and the save write the
// store.
class GameManager : public Component {
public:
    static GameManager* Instance;

    int MissionCurrent = 0;
    int ActiveSceneNr = 0;                             // 10 for the resumed Finnish save's sandbox
    std::vector<int> MissionTerrainType;               // per mission: 1 snow, 2 steppe, 3 grassland
    bool Winter = false;
    FontRef RussianCyrillicFont;                      // put on menu texts that show Russian
    int Language = 1;                                  // 1 English, 2 Russian, 3 Spanish, 4 German, 5 Finnish
    bool TransferMenuActivate = false;
    int StartYear = 1969;                              // 1966 (early start) or 1969
    int StartSector = 1;
    int Mode = 1;                                      // difficulty: 0 easy, 1 normal, 2 hard, 3 elite
    int GameMode = 0;                                  // 0 campaign, 1 sandbox
    int RankDebug = 0;
    bool UnionFaction = true;                          // true: the Soviet side ("U" keys)
    bool PlayerIsTraitor = false;
    int ArmyBranchType = 0;                            // 1 infantry .. 5 sniper, 0 not chosen
    std::vector<bool> UnlockedSectors;                 // by sector number
    bool InvertedControls = false;
    int SensitivityAim = 0;                            // tenths
    int JoystickMode = 0;                              // 0 normal, 1 legacy
    float SensitivityFlight = 0.f;
    bool HelpOff = false;

    int TopRank = 0;
    int TotalKills = 0;
    int TopKillStreak = 0;
    int TotalFriendlyKills = 0;
    int TotalDeaths = 0;
    int TotalPlayTimeDays = 0;
    int TotalPlayTimeHours = 0;
    int TotalPlayTimeMinutes = 0;
    int VehiclesDestroyed = 0;
    int PlanesDestroyed = 0;

    int SandboxSoldiersFin = 0, SandboxArtilleryFin = 0, SandboxTanksFin = 0, SandboxVehiclesFin = 0,
        SandboxAirplanesFin = 0;
    int SandboxSoldiersRUS = 0, SandboxArtilleryRUS = 0, SandboxTanksRUS = 0, SandboxVehiclesRUS = 0,
        SandboxAirplanesRUS = 0;
    float SandboxTerrainWater = 0.f, SandboxTerrainHills = 0.f, SandboxTerrainTrees = 0.f;   // 0 "Rare" .. 4 "Extreme"
    float SandboxWeatherFactor = 0.f;
    int SandboxTerrainType = 0;                        // 1 snow, 2 steppe, 3 grassland

    TextureRef Grassland, Steppe, Snow;                // ground of terrain types 3, 2, 1
    TextureRef Grass;
    TemplateRef PineTreeGreen, PineTreeTallGreen, PineTreeSnow, PineTreeTallSnow;
    Color GrassGreenColor, GrassDryColor;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The campaign's missions are numbered 0 to this, one terrain type each.
    int LastMission() const;
    void CheckUnlockedSectors();
    // Puts a traitor back on his own side at once; nothing when he is none.
    void EndTreachery();
    // What one game leaves behind that the next must not inherit; the main menu calls it.
    void ResetPerGame();

    static void Describe(TypeInfo<GameManager>& t);
};
