#include "frame/StartManager.h"

#include <algorithm>

#include "camp/HospitalManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "government/NationManager.h"
#include "persistence/LoadManager.h"
#include "platform/Button.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"
#include "vehicles/HorseManager.h"

StartManager* StartManager::Instance = nullptr;

namespace {
bool ResumingSave() { return LoadManager::Instance && LoadManager::Instance->LoadingGame; }
} // namespace

void StartManager::OnCreate() {
    // Every creation and start step of the scene happens in this slow, weightless moment.
    Time::SetTimeScale(0.1f);
    Physics::SetGravity({0.f, 0.f, 0.f});
    Invoke("GravityNormal", 0.2f);
    Instance = this;

    // A resumed player's own body restores his saved place, and his saved structures stay; a save
    // that holds no place leaves him at the start place.
    if (ResumingSave()) {
        Vector3 place;
        float heading = 0.f;
        if (!PlayerMotor::SavedPlace(place, heading)) PlaceAtStart();
        return;
    }
    // A new game numbers its structure records from the builders' counts, 0 in a fresh scene; the
    // stored save is left whole until the campaign's first save replaces it (SaveManager).
    PlayerStartLocationSet();
}

void StartManager::OnStart() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (gm->StartYear <= 1968 && TimeManager::Instance) TimeManager::Instance->YearQuelmira = 1966;

    if (ResumingSave()) {
        if (gm->UnionFaction) LoadManager::Instance->LoadGameUnion();
        else LoadManager::Instance->LoadGameCSA();
    }

    SetArmyBranch();

    if (gm->GameMode == 0) {
        // A campaign won past its last mission plays on in the last mission's season.
        const int missions = static_cast<int>(gm->MissionTerrainType.size());
        if (missions == 0 || gm->MissionCurrent < 0) {
            Log::ProgrammingError("GameManager.MissionTerrainType has no entry for mission ", gm->MissionCurrent);
            return;
        }
        gm->Winter = gm->MissionTerrainType[std::min(gm->MissionCurrent, missions - 1)] == 1;
    } else if (gm->GameMode == 1) {
        gm->Winter = gm->SandboxTerrainType == 1;
    }
}

void StartManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StartManager::GravityNormal() {
    Physics::SetGravity({0.f, -9.81f, 0.f});
    Time::SetTimeScale(1.f);
}

void StartManager::PlayerStartLocationSet() {
    if (UserPlayerSceneLoc || !GameManager::Instance) return;
    PlaceAtStart();
    // An early start begins with an empty nation.
    if (GameManager::Instance->StartYear <= 1968) Invoke("ZeroPopulation", 0.5f);
}

void StartManager::PlaceAtStart() {
    const GameManager* gm = GameManager::Instance;
    if (UserPlayerSceneLoc || !gm) return;
    const HospitalManager* hospital = HospitalManager::Instance;
    const ObjectRef spot = !hospital ? ObjectRef()
                           : gm->StartYear <= 1968 ? hospital->GaramantesRespawnPos
                                                   : hospital->QuelmiraCityRespawnPos;
    if (Player && spot) Player->GetTransform().SetPosition(spot->GetTransform().Position());
    else Log::Write("StartManager: no player or no hospital respawn point to place him at");
}

void StartManager::ZeroPopulation() {
    if (NationManager::Instance) NationManager::Instance->PopulationTotal = 0.f;
}

void StartManager::SetArmyBranch() {
    const GameManager* gm = GameManager::Instance;
    if (!gm || gm->ArmyBranchType < 1 || gm->ArmyBranchType > 5) return;   // 0: no branch chosen
    if (GameMainUI* hud = GameMainUI::Instance; hud && hud->MusketRifleMenuButton)
        hud->MusketRifleMenuButton->Interactable = true;
    // Branch 2 is the one the menu chooses with Cavalry: it comes with a horse.
    if (gm->ArmyBranchType == 2 && HorseManager::Instance) HorseManager::Instance->SpawnPlayerHorse();
}

void StartManager::Describe(TypeInfo<StartManager>& t) {
    t.Field("Player", &StartManager::Player)
        .Field("FinlandSectorStartLocations", &StartManager::FinlandSectorStartLocations)
        .Field("RussianSectorStartLocations", &StartManager::RussianSectorStartLocations)
        .Field("UserPlayerSceneLoc", &StartManager::UserPlayerSceneLoc);
    t.Method("GravityNormal", &StartManager::GravityNormal)
        .Method("PlayerStartLocationSet", &StartManager::PlayerStartLocationSet)
        .Method("ZeroPopulation", &StartManager::ZeroPopulation)
        .Method("SetArmyBranch", &StartManager::SetArmyBranch);
}

REGISTER_COMPONENT(StartManager);
