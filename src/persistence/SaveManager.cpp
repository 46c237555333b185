#include "persistence/SaveManager.h"

#include <string>

#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/TimeManager.h"
#include "nation/BuildingControl.h"
#include "nation/BuildingManager.h"
#include "nation/OilFieldManager.h"
#include "platform/Clock.h"
#include "platform/Describe.h"
#include "platform/Prefs.h"

SaveManager* SaveManager::Instance = nullptr;

void SaveManager::OnCreate() { Instance = this; }

void SaveManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The state of the subsystems built so far; each later subsystem adds its own fields here.
void SaveManager::SaveGame() {
    GameManager* gm = GameManager::Instance;
    if (!gm || gm->GameMode != 0) return;
    // A traitor's flipped side would put this campaign into the other side's slot.
    gm->EndTreachery();
    const bool soviet = gm->UnionFaction;
    const std::string side = soviet ? "U" : "C";

    Prefs::SetInt(soviet ? "GameSavedUSA" : "GameSavedCSA", 1);
    const DateTime now = Clock::Now();
    // month/day/year hour:minute, no leading zeros
    Prefs::SetString(soviet ? "USaveTime" : "CSAveTime",
                     std::to_string(now.Month) + "/" + std::to_string(now.Day) + "/" + std::to_string(now.Year) +
                         " " + std::to_string(now.Hour) + ":" + std::to_string(now.Minute));

    Prefs::SetInt(side + "Mode", gm->Mode);
    Prefs::SetInt(side + "ArmyBranchType", gm->ArmyBranchType);
    Prefs::SetInt(side + "MissionCurrent", gm->MissionCurrent);
    for (int sector : {3, 4})
        if (static_cast<int>(gm->UnlockedSectors.size()) > sector && gm->UnlockedSectors[sector])
            Prefs::SetInt(side + "SectorUnlocked" + std::to_string(sector), 1);
    Prefs::SetInt("TopRank", gm->TopRank);
    Prefs::SetInt("TotalKills", gm->TotalKills);
    Prefs::SetInt("TopKillStreak", gm->TopKillStreak);
    Prefs::SetInt("TotalFriendlyKills", gm->TotalFriendlyKills);
    Prefs::SetInt("TotalDeaths", gm->TotalDeaths);
    Prefs::SetInt("VehiclesDestroyed", gm->VehiclesDestroyed);
    Prefs::SetInt("PlanesDestroyed", gm->PlanesDestroyed);

    if (const TimeManager* clock = TimeManager::Instance) {
        Prefs::SetInt(side + "GameMonths", clock->GameMonths);
        Prefs::SetInt(side + "GameDays", clock->GameDays);
        Prefs::SetInt(side + "GameHours", clock->GameHours);
        Prefs::SetInt(side + "GameMinutes", clock->GameMinutes);
    }
    if (const ResManager* stocks = ResManager::Instance) {
        Prefs::SetFloat(side + "Wood", stocks->Wood);
        Prefs::SetFloat(side + "Iron", stocks->Iron);
        Prefs::SetFloat(side + "Cotton", stocks->Cotton);
        Prefs::SetFloat(side + "Stone", stocks->Stone);
    }
    // The hidden fields whole (geometry, amounts, the wells' links), so that this save never meets
    // another game's fields.
    if (OilFieldManager* fields = OilFieldManager::Instance) fields->SaveAll();
    // What stands on the plots, by the plots' keys.
    if (const BuildingManager* registry = BuildingManager::Instance)
        for (const Ref<BuildingControl>& building : registry->BuildingsRegion0)
            if (building && !building->PlotID.empty()) Prefs::SetInt(building->PlotID, 1);
}

void SaveManager::SaveToDisk() {
    const bool written = Prefs::Save();
    QuickTextUI* line = QuickTextUI::Instance;
    if (!line) return;
    line->SetText("Saving...");
    // A store kept in memory only (no file given) has nothing to lose; a file that refused the
    // save loses the player's game, which he must know in any language, so this one has no silence.
    if (written || Prefs::Unsaved().empty()) return;
    const bool russian = GameManager::Instance && GameManager::Instance->Language == 2;
    line->SetText(russian ? "Не удалось сохранить игру на диск!" : "The game could not be saved to the disk!");
}

void SaveManager::SaveGameToDisk() {
    SaveManager* save = Instance;
    if (!save) return;
    save->SaveGame();
    save->SaveToDisk();
}

void SaveManager::ClearSavedBases() {
    if (!GameManager::Instance) return;
    const std::string side = GameManager::Instance->UnionFaction ? "U" : "C";
    for (int sector = 1; sector <= 15; ++sector) {
        for (int index = 0; index <= 15; ++index) {
            const std::string tail = std::to_string(index) + "Sec" + std::to_string(sector);
            Prefs::SetInt(side + "BaseF" + tail, 0);
            Prefs::SetInt(side + "BaseR" + tail, 0);
        }
    }
}

namespace {
// Keys of a side's save are its prefix followed by a capital: "UXp", "CSAveTime", "UBaseF3Sec2".
bool IsSideKey(const std::string& key, char prefix) {
    return key.size() > 1 && key[0] == prefix && key[1] >= 'A' && key[1] <= 'Z';
}
} // namespace

void SaveManager::DeleteSave(bool unionSide) {
    const char prefix = unionSide ? 'U' : 'C';
    Prefs::DeleteKey(unionSide ? "GameSavedUSA" : "GameSavedCSA");
    for (const std::string& key : Prefs::Keys())
        if (IsSideKey(key, prefix)) Prefs::DeleteKey(key);
}

void SaveManager::DeleteAllSaves() {
    DeleteSave(true);
    DeleteSave(false);
}

void SaveManager::Describe(TypeInfo<SaveManager>& t) {
    t.Method("SaveGame", &SaveManager::SaveGame)
        .Method("SaveToDisk", &SaveManager::SaveToDisk)
        .Method("SaveStrongholds", &SaveManager::SaveStrongholds)
        .Method("ClearSavedBases", &SaveManager::ClearSavedBases);
}

REGISTER_COMPONENT(SaveManager);
