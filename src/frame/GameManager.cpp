/*
 * Keeps the run-wide game state in one object that survives scene loads and is reached through
 * Instance. OnCreate copies the stored settings and totals into plain fields, with fallbacks for
 * some settings that are unset or out of range; nothing here writes them back. OnStart sets the
 * frame rate and the sandbox choices. UnionFaction and PlayerIsTraitor form a pair: while the
 * second is true the first holds the flipped side, and CheckUnlockedSectors picks its stored keys
 * by the first, so EndTreachery has to come before work that needs the chosen side.
 */
#include "frame/GameManager.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

// Null until OnCreate has run and again after the current holder is destroyed.
GameManager* GameManager::Instance = nullptr;

namespace {

// Phones and tablets run every program full screen.
constexpr bool FullScreenPlatform() {
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
    // TARGET_OS_IPHONE comes from TargetConditionals.h. Without that include the preprocessor
    // would read the name as 0 and an iPhone or iPad build would take the other branch.
    return true;
#else
    return false;
#endif
}

} // namespace

void GameManager::OnCreate() {
    Instance = this;
    GetObject().KeepAcrossLoads();

    // A desktop window stays as the user left it: windowed or full screen.
    if (FullScreenPlatform()) Application::SetFullScreen(true);

    // Anything up to 1, including 0 or a negative number, becomes 1. A stored 4 is taken as it is,
    // while a 7 is logged and leaves the field with the value it had.
    const int language = Prefs::GetInt("Language");
    if (language <= 1) Language = 1;
    else if (language <= 5) Language = language;
    else
        Log::Write("settings: \"Language\" holds ", language, ", not a language of the game (1 to 5); keeping ",
                   Language);

    // The two flags read their numbers differently: any nonzero number selects joystick mode 1,
    // but only exactly 1 inverts the controls. A stored 2 therefore gives JoystickMode 1 and
    // InvertedControls false.
    JoystickMode = Prefs::GetInt("JoystickMode") != 0 ? 1 : 0;
    InvertedControls = Prefs::GetInt("InvertedControls") == 1;
    // Zero counts as unset for both sensitivities. Aim is kept in tenths, so its fallback of 10
    // means the same factor of 1 that flight gets as 1.f. Other values pass through unchecked.
    const int aim = Prefs::GetInt("SensitivityAim");
    SensitivityAim = aim != 0 ? aim : 10;
    const float flight = Prefs::GetFloat("SensitivityFlight");
    SensitivityFlight = flight != 0.f ? flight : 1.f;
    const int quality = Prefs::GetInt("QualityLevel");
    // The key is looked up only to decide on the log line: an absent setting is passed over
    // silently, while a stored 0 or 5 is reported. In both cases the current level stays.
    if (quality >= 1 && quality <= 4) Application::SetQualityLevel(quality);
    else if (Prefs::HasKey("QualityLevel"))
        Log::Write("settings: \"QualityLevel\" holds ", quality, ", not a level of the menu (1 to 4); keeping ",
                   Application::QualityLevel());

    TopRank = Prefs::GetInt("TopRank");
    TotalKills = Prefs::GetInt("TotalKills");
    TopKillStreak = Prefs::GetInt("TopKillStreak");
    TotalFriendlyKills = Prefs::GetInt("TotalFriendlyKills");
    TotalDeaths = Prefs::GetInt("TotalDeaths");
    TotalPlayTimeDays = Prefs::GetInt("TotalPlayTimeDays");
    TotalPlayTimeHours = Prefs::GetInt("TotalPlayTimeHours");
    TotalPlayTimeMinutes = Prefs::GetInt("TotalPlayTimeMinutes");
}

void GameManager::OnStart() {
    // Whatever the sandbox fields held before is replaced here. The 2.f is the middle of the 0 to
    // 4 scale, and terrain type 2 is steppe.
    Application::SetTargetFrameRate(30);
    SandboxTerrainWater = 2.f;
    SandboxTerrainHills = 2.f;
    SandboxTerrainTrees = 2.f;
    SandboxWeatherFactor = 2.f;
    SandboxTerrainType = 2;
}

void GameManager::OnDestroy() {
    // A newer instance may already have taken over the pointer in its own OnCreate; the check
    // keeps an older one from clearing it.
    if (Instance == this) Instance = nullptr;
}

// The size is made signed before 1 is taken off, since an unsigned 0 - 1 would wrap to a huge
// number. Twelve entries give 11. An empty list gives 0 just as a single entry does, so the result
// alone doesn't prove that MissionTerrainType[0] exists.
int GameManager::LastMission() const { return std::max(0, static_cast<int>(MissionTerrainType.size()) - 1); }

void GameManager::CheckUnlockedSectors() {
    // The highest index written below is 4, so five entries are the least that will do. A shorter
    // list is reported and left untouched, not grown.
    if (UnlockedSectors.size() < 5) {
        Log::ProgrammingError("GameManager.UnlockedSectors holds ", UnlockedSectors.size(),
                              " entries; the scene data must give at least 5");
        return;
    }
    // The side's letter starts the key: the Soviet side reads "USectorUnlocked3", the other
    // "CSectorUnlocked3". Entries are only ever set to true, so a key that doesn't hold 1 leaves
    // its entry as it was.
    const char* side = UnionFaction ? "U" : "C";
    if (Prefs::GetInt(std::string(side) + "SectorUnlocked3") == 1) UnlockedSectors[3] = true;
    if (Prefs::GetInt(std::string(side) + "SectorUnlocked4") == 1) UnlockedSectors[4] = true;
}

// The traitor's flipped side is for the fighting only: the save, the next scene and the next game
// all belong to the side he chose.
void GameManager::EndTreachery() {
    // Makes repeated calls harmless. A Soviet player turned traitor has UnionFaction false; the
    // first call makes it true, and without this test a second would flip it back to false. Code
    // that sets PlayerIsTraitor must flip UnionFaction as well, or this undo puts him on the wrong
    // side.
    if (!PlayerIsTraitor) return;
    PlayerIsTraitor = false;
    UnionFaction = !UnionFaction;
}

// Only the treachery is undone; settings, totals and sandbox choices carry over into the next
// game.
void GameManager::ResetPerGame() { EndTreachery(); }

void GameManager::Describe(TypeInfo<GameManager>& t) {
    // Ties each text name to its member. A new field needs its own entry to be found by name;
    // Instance is left out.
    t.Field("MissionCurrent", &GameManager::MissionCurrent)
        .Field("ActiveSceneNr", &GameManager::ActiveSceneNr)
        .Field("MissionTerrainType", &GameManager::MissionTerrainType)
        .Field("Winter", &GameManager::Winter)
        .Field("RussianCyrillicFont", &GameManager::RussianCyrillicFont)
        .Field("Language", &GameManager::Language)
        .Field("TransferMenuActivate", &GameManager::TransferMenuActivate)
        .Field("StartYear", &GameManager::StartYear)
        .Field("StartSector", &GameManager::StartSector)
        .Field("Mode", &GameManager::Mode)
        .Field("GameMode", &GameManager::GameMode)
        .Field("RankDebug", &GameManager::RankDebug)
        .Field("UnionFaction", &GameManager::UnionFaction)
        .Field("PlayerIsTraitor", &GameManager::PlayerIsTraitor)
        .Field("ArmyBranchType", &GameManager::ArmyBranchType)
        .Field("UnlockedSectors", &GameManager::UnlockedSectors)
        .Field("InvertedControls", &GameManager::InvertedControls)
        .Field("SensitivityAim", &GameManager::SensitivityAim)
        .Field("JoystickMode", &GameManager::JoystickMode)
        .Field("SensitivityFlight", &GameManager::SensitivityFlight)
        .Field("HelpOff", &GameManager::HelpOff)
        .Field("TopRank", &GameManager::TopRank)
        .Field("TotalKills", &GameManager::TotalKills)
        .Field("TopKillStreak", &GameManager::TopKillStreak)
        .Field("TotalFriendlyKills", &GameManager::TotalFriendlyKills)
        .Field("TotalDeaths", &GameManager::TotalDeaths)
        .Field("TotalPlayTimeDays", &GameManager::TotalPlayTimeDays)
        .Field("TotalPlayTimeHours", &GameManager::TotalPlayTimeHours)
        .Field("TotalPlayTimeMinutes", &GameManager::TotalPlayTimeMinutes)
        .Field("VehiclesDestroyed", &GameManager::VehiclesDestroyed)
        .Field("PlanesDestroyed", &GameManager::PlanesDestroyed)
        .Field("SandboxSoldiersFin", &GameManager::SandboxSoldiersFin)
        .Field("SandboxArtilleryFin", &GameManager::SandboxArtilleryFin)
        .Field("SandboxTanksFin", &GameManager::SandboxTanksFin)
        .Field("SandboxVehiclesFin", &GameManager::SandboxVehiclesFin)
        .Field("SandboxAirplanesFin", &GameManager::SandboxAirplanesFin)
        .Field("SandboxSoldiersRUS", &GameManager::SandboxSoldiersRUS)
        .Field("SandboxArtilleryRUS", &GameManager::SandboxArtilleryRUS)
        .Field("SandboxTanksRUS", &GameManager::SandboxTanksRUS)
        .Field("SandboxVehiclesRUS", &GameManager::SandboxVehiclesRUS)
        .Field("SandboxAirplanesRUS", &GameManager::SandboxAirplanesRUS)
        .Field("SandboxTerrainWater", &GameManager::SandboxTerrainWater)
        .Field("SandboxTerrainHills", &GameManager::SandboxTerrainHills)
        .Field("SandboxTerrainTrees", &GameManager::SandboxTerrainTrees)
        .Field("SandboxWeatherFactor", &GameManager::SandboxWeatherFactor)
        .Field("SandboxTerrainType", &GameManager::SandboxTerrainType)
        .Field("Grassland", &GameManager::Grassland)
        .Field("Steppe", &GameManager::Steppe)
        .Field("Snow", &GameManager::Snow)
        .Field("Grass", &GameManager::Grass)
        .Field("PineTreeGreen", &GameManager::PineTreeGreen)
        .Field("PineTreeTallGreen", &GameManager::PineTreeTallGreen)
        .Field("PineTreeSnow", &GameManager::PineTreeSnow)
        .Field("PineTreeTallSnow", &GameManager::PineTreeTallSnow)
        .Field("GrassGreenColor", &GameManager::GrassGreenColor)
        .Field("GrassDryColor", &GameManager::GrassDryColor);
    t.Method("CheckUnlockedSectors", &GameManager::CheckUnlockedSectors)
        .Method("EndTreachery", &GameManager::EndTreachery)
        .Method("ResetPerGame", &GameManager::ResetPerGame);
}

REGISTER_COMPONENT(GameManager);
