/*
 * Carries a campaign mission from parallel lists into the game state and the orders panel. When
 * GameMode is 0, creation writes the current mission's terrain and forces to GameManager, and
 * start fills in the orders and hides the panel after two seconds. In other modes start only hides
 * the panel. The mission number is the index into every list, so NewMission and DisplayNewMission
 * both ask HasMission before they read.
 */
#include "frame/MissionManager.h"

#include <algorithm>
#include <iterator>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Text.h"

MissionManager* MissionManager::Instance = nullptr;

void MissionManager::OnCreate() {
    Instance = this;
    // Before anything in the scene starts: the terrain and the spawners read the game state then.
    const GameManager* gm = GameManager::Instance;
    // GameManager must already exist here: if it is created later, this component does not load
    // the mission into it.
    if (gm && gm->GameMode == 0) NewMission(gm->MissionCurrent);
}

void MissionManager::OnStart() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (gm->GameMode != 0) {
        if (MissionManagerUI) MissionManagerUI->SetActive(false);
        return;
    }
    if (!HasMission(gm->MissionCurrent)) return;       // said so at creation
    // NewMission has set only the region and date, so the orders' text is filled in here.
    DisplayNewMission(gm->MissionCurrent);
    if (MissionManagerUI) MissionManagerUI->SetActive(true);
    Invoke("DisableMissionManagerUI", 2.f);
}

void MissionManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Every list holds the mission, so a chain that is short in one list stops there as a whole.
bool MissionManager::HasMission(int missionnr) const {
    if (missionnr < 0) return false;
    // A new per-mission list must be added here as well, because the methods that read the lists
    // index them without a bounds check of their own.
    const std::size_t lengths[] = {
        MissionRegions.size(),       MissionDates.size(),         MissionTexts.size(),
        USandboxSoldiersFin.size(),  USandboxArtilleryFin.size(), USandboxTanksFin.size(),
        USandboxVehiclesFin.size(),  USandboxAirplanesFin.size(), USandboxSoldiersRUS.size(),
        USandboxArtilleryRUS.size(), USandboxTanksRUS.size(),     USandboxVehiclesRUS.size(),
        USandboxAirplanesRUS.size(), CSandboxSoldiersFin.size(),  CSandboxArtilleryFin.size(),
        CSandboxTanksFin.size(),     CSandboxVehiclesFin.size(),  CSandboxAirplanesFin.size(),
        CSandboxSoldiersRUS.size(),  CSandboxArtilleryRUS.size(), CSandboxTanksRUS.size(),
        CSandboxVehiclesRUS.size(),  CSandboxAirplanesRUS.size(), SandboxTerrainWater.size(),
        SandboxTerrainHills.size(),  SandboxTerrainTrees.size(),  SovietCommanderNames.size(),
        GermanCommanderNames.size()};
    // The shortest list sets the limit: if one list has 10 entries and the others 12, missions 0
    // to 9 exist and 10 does not. One empty list means no mission at all.
    return static_cast<std::size_t>(missionnr) < *std::min_element(std::begin(lengths), std::end(lengths));
}

void MissionManager::NewMission(int missionnr) {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // Past the last mission the battlefield stays as the game state has it.
    if (!HasMission(missionnr)) {
        Log::Write("MissionManager: the campaign has no mission ", missionnr, "; the battlefield stays as it is");
        QuickTextUI::Say("The campaign is over: there are no further orders.",
                         "Кампания окончена: новых приказов нет.");
        // Leaves before the first write, so the game state is never a mixture of two missions.
        return;
    }
    const auto n = static_cast<std::size_t>(missionnr);
    gm->SandboxTerrainWater = SandboxTerrainWater[n];
    gm->SandboxTerrainHills = SandboxTerrainHills[n];
    gm->SandboxTerrainTrees = SandboxTerrainTrees[n];

    // The player's side picks the set of lists, and each set holds the forces of both armies. For
    // mission 3 with UnionFaction set, SandboxTanksFin takes USandboxTanksFin[3]; otherwise it
    // takes CSandboxTanksFin[3].
    const bool soviet = gm->UnionFaction;
    gm->SandboxSoldiersFin = (soviet ? USandboxSoldiersFin : CSandboxSoldiersFin)[n];
    gm->SandboxArtilleryFin = (soviet ? USandboxArtilleryFin : CSandboxArtilleryFin)[n];
    gm->SandboxTanksFin = (soviet ? USandboxTanksFin : CSandboxTanksFin)[n];
    gm->SandboxVehiclesFin = (soviet ? USandboxVehiclesFin : CSandboxVehiclesFin)[n];
    gm->SandboxAirplanesFin = (soviet ? USandboxAirplanesFin : CSandboxAirplanesFin)[n];
    gm->SandboxSoldiersRUS = (soviet ? USandboxSoldiersRUS : CSandboxSoldiersRUS)[n];
    gm->SandboxArtilleryRUS = (soviet ? USandboxArtilleryRUS : CSandboxArtilleryRUS)[n];
    gm->SandboxTanksRUS = (soviet ? USandboxTanksRUS : CSandboxTanksRUS)[n];
    gm->SandboxVehiclesRUS = (soviet ? USandboxVehiclesRUS : CSandboxVehiclesRUS)[n];
    gm->SandboxAirplanesRUS = (soviet ? USandboxAirplanesRUS : CSandboxAirplanesRUS)[n];

    ShowRegionAndDate(missionnr);
    // Nothing here schedules the hiding. For the mission loaded at creation, OnStart does so.
    if (MissionManagerUI) MissionManagerUI->SetActive(true);
}

void MissionManager::DisplayNewMission(int missionnr) {
    const GameManager* gm = GameManager::Instance;
    if (!gm || !HasMission(missionnr)) return;
    const auto n = static_cast<std::size_t>(missionnr);
    // The same flag chooses the forces in NewMission, so the officer who signs belongs to the side
    // whose lists are in use. The reference avoids copying the name.
    const std::string& officer = (gm->UnionFaction ? SovietCommanderNames : GermanCommanderNames)[n];
    if (MissionText) MissionText->Value = MissionTexts[n] + "\n" + officer + ", Major General.";
    ShowRegionAndDate(missionnr);
}

// Does not check the number itself; NewMission and DisplayNewMission call it only after HasMission
// has accepted the mission.
void MissionManager::ShowRegionAndDate(int missionnr) {
    const auto n = static_cast<std::size_t>(missionnr);
    // Region "Summa" with date "December 1939" would read "Summa, December 1939."
    if (MissionRegionMonthYear) MissionRegionMonthYear->Value = MissionRegions[n] + ", " + MissionDates[n] + ".";
}

void MissionManager::DisableMissionManagerUI() {
    if (MissionManagerUI) MissionManagerUI->SetActive(false);
}

void MissionManager::Describe(TypeInfo<MissionManager>& t) {
    using M = MissionManager;
    t.Field("MissionManagerUI", &M::MissionManagerUI)
        .Field("MissionRegionMonthYear", &M::MissionRegionMonthYear)
        .Field("MissionText", &M::MissionText)
        .Field("MissionRegions", &M::MissionRegions)
        .Field("MissionDates", &M::MissionDates)
        .Field("MissionTexts", &M::MissionTexts)
        .Field("USandboxSoldiersFin", &M::USandboxSoldiersFin)
        .Field("USandboxArtilleryFin", &M::USandboxArtilleryFin)
        .Field("USandboxTanksFin", &M::USandboxTanksFin)
        .Field("USandboxVehiclesFin", &M::USandboxVehiclesFin)
        .Field("USandboxAirplanesFin", &M::USandboxAirplanesFin)
        .Field("USandboxSoldiersRUS", &M::USandboxSoldiersRUS)
        .Field("USandboxArtilleryRUS", &M::USandboxArtilleryRUS)
        .Field("USandboxTanksRUS", &M::USandboxTanksRUS)
        .Field("USandboxVehiclesRUS", &M::USandboxVehiclesRUS)
        .Field("USandboxAirplanesRUS", &M::USandboxAirplanesRUS)
        .Field("CSandboxSoldiersFin", &M::CSandboxSoldiersFin)
        .Field("CSandboxArtilleryFin", &M::CSandboxArtilleryFin)
        .Field("CSandboxTanksFin", &M::CSandboxTanksFin)
        .Field("CSandboxVehiclesFin", &M::CSandboxVehiclesFin)
        .Field("CSandboxAirplanesFin", &M::CSandboxAirplanesFin)
        .Field("CSandboxSoldiersRUS", &M::CSandboxSoldiersRUS)
        .Field("CSandboxArtilleryRUS", &M::CSandboxArtilleryRUS)
        .Field("CSandboxTanksRUS", &M::CSandboxTanksRUS)
        .Field("CSandboxVehiclesRUS", &M::CSandboxVehiclesRUS)
        .Field("CSandboxAirplanesRUS", &M::CSandboxAirplanesRUS)
        .Field("SandboxTerrainWater", &M::SandboxTerrainWater)
        .Field("SandboxTerrainHills", &M::SandboxTerrainHills)
        .Field("SandboxTerrainTrees", &M::SandboxTerrainTrees)
        .Field("SovietCommanderNames", &M::SovietCommanderNames)
        .Field("GermanCommanderNames", &M::GermanCommanderNames);
    // OnStart schedules this method by name, so this string and the one given to Invoke must stay
    // the same.
    t.Method("DisableMissionManagerUI", &M::DisableMissionManagerUI);
}

REGISTER_COMPONENT(MissionManager);
