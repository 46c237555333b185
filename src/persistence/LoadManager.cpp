#include "persistence/LoadManager.h"

#include <string>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/StartMenuControl.h"
#include "frame/TimeManager.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/World.h"

LoadManager* LoadManager::Instance = nullptr;

void LoadManager::OnCreate() { Instance = this; }

void LoadManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LoadManager::LoadGameUnion() { LoadSide("U"); }

void LoadManager::LoadGameCSA() { LoadSide("C"); }

// The state of the subsystems built so far; each later subsystem adds its own fields here.
void LoadManager::LoadSide(const char* prefix) {
    const std::string side = prefix;
    if (GameManager* gm = GameManager::Instance) {
        gm->Mode = Prefs::GetInt(side + "Mode");
        gm->ArmyBranchType = Prefs::GetInt(side + "ArmyBranchType");
        // The totals are the run's, not the side's: no prefix.
        gm->TopRank = Prefs::GetInt("TopRank");
        gm->TotalKills = Prefs::GetInt("TotalKills");
        gm->TopKillStreak = Prefs::GetInt("TopKillStreak");
        gm->TotalFriendlyKills = Prefs::GetInt("TotalFriendlyKills");
        gm->TotalDeaths = Prefs::GetInt("TotalDeaths");
        gm->VehiclesDestroyed = Prefs::GetInt("VehiclesDestroyed");
        gm->PlanesDestroyed = Prefs::GetInt("PlanesDestroyed");
    }
    // The weapons his saved rank has earned.
    if (GameMainUI* hud = GameMainUI::Instance) hud->UnlockWeaponButtons(Prefs::GetInt(side + "Rank"));
    if (TimeManager* clock = TimeManager::Instance) {
        clock->RestoreClock(Prefs::GetInt(side + "GameMonths"), Prefs::GetInt(side + "GameDays"),
                            Prefs::GetInt(side + "GameHours"), Prefs::GetInt(side + "GameMinutes"));
    }
}

void LoadManager::RetrySameScene() { GetObject().GetWorld().LoadScene("SandboxMain"); }

void LoadManager::UpdateLoadGameMenu() {
    StartMenuControl* menu = StartMenuControl::Instance;
    if (!menu) return;
    ShowSave("GameSavedCSA", "C", "CSAveTime", menu->NoSavedCSAGamesText, menu->SavedCSAGameName,
             menu->SavedGameCSAInfo.Get());
    ShowSave("GameSavedUSA", "U", "USaveTime", menu->NoSavedUnionGamesText, menu->SavedUnionGameName,
             menu->SavedGameUnionInfo.Get());
}

void LoadManager::ShowSave(const char* flag, const char* prefix, const char* timeKey, ObjectRef& none,
                           ObjectRef& name, Text* info) {
    const bool saved = Prefs::GetInt(flag) == 1;
    if (Object* o = none.Get()) o->SetActive(!saved);
    if (Object* o = name.Get()) o->SetActive(saved);
    if (info) {
        info->GetObject().SetActive(saved);
        const std::string side = prefix;
        if (saved)
            info->Value = "Rank: " + std::to_string(Prefs::GetInt(side + "Rank")) +
                          " Xp: " + NumberFormat::Format(Prefs::GetFloat(side + "Xp"), "0") +
                          " Time: " + Prefs::GetString(timeKey);
    }
}

void LoadManager::Describe(TypeInfo<LoadManager>& t) {
    t.Field("LoadingGame", &LoadManager::LoadingGame);
    t.Method("LoadGameUnion", &LoadManager::LoadGameUnion)
        .Method("LoadGameCSA", &LoadManager::LoadGameCSA)
        .Method("RetrySameScene", &LoadManager::RetrySameScene)
        .Method("LoadStrongholds", &LoadManager::LoadStrongholds)
        .Method("UpdateLoadGameMenu", &LoadManager::UpdateLoadGameMenu);
}

REGISTER_COMPONENT(LoadManager);
