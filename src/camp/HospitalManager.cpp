#include "camp/HospitalManager.h"

#include <algorithm>

#include "frame/FadeBlack.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/ShipUI.h"
#include "persistence/SaveManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "squad/SoldierManager.h"

HospitalManager* HospitalManager::Instance = nullptr;

namespace {

constexpr float ReturnDelay = 5.f;            // seconds from the knock-out to his return
constexpr int ReturnHealth = 60;
constexpr int HealPerStep = 10;               // at 30, 60, 90 and 120 s: back to 100
constexpr int RecoveredHealth = 100;

} // namespace

void HospitalManager::OnCreate() { Instance = this; }

void HospitalManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A region without a hospital of its own sends him to the capital's.
ObjectRef HospitalManager::RespawnPosFor(int region) const {
    if (region >= 0 && region < static_cast<int>(RegionRespawnPositions.size()) &&
        RegionRespawnPositions[static_cast<std::size_t>(region)])
        return RegionRespawnPositions[static_cast<std::size_t>(region)];
    return QuelmiraCityRespawnPos;
}

// Carried to hospital from a ship: anchored and off her if he was at her helm, and the ship lists and
// near-ship panels cleared whenever he was aboard one.
static void TakeOffShip() {
    IroncladManager* ships = IroncladManager::Instance;
    if (!ships) return;
    const bool sailing = PlayerMotor::Instance && PlayerMotor::Instance->Sailing;
    if (sailing && ships->ActiveIronclad) {
        if (IroncladControl* ship = ships->ActiveIronclad->GetComponent<IroncladControl>()) {
            ship->AnkerDown();
            ship->PlayerExitShip();
        }
    } else if (sailing || !ships->PlayerOnShip) {
        return;
    }
    ships->ShipsNear.clear();
    ships->ShipsFollowing.clear();
    ships->ActiveIronclad = nullptr;
    if (ShipUI* ui = ShipUI::Instance) {
        Show(ui->NearShipUI, false);
        Show(ui->ShipNearInfoUI, false);
    }
}

void HospitalManager::PlayerSentToHospital() {
    // A knock-out during the recovery starts it over from the return.
    StopRoutine("HealthRecovery");
    Invoke("PlayerBackFromHospital", ReturnDelay);
}

void HospitalManager::PlayerBackFromHospital() {
    PlayerStats* stats = PlayerStats::Instance;
    if (!stats) {
        Log::ProgrammingError("HospitalManager: the player was sent to hospital, but the scene has no PlayerStats");
        return;
    }
    GameManager* gm = GameManager::Instance;
    PlayerMotor* motor = PlayerMotor::Instance;

    stats->Deaths += 1;
    if (gm) gm->TopKillStreak = std::max(gm->TopKillStreak, stats->KillStreak);
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersNear.clear();

    Object* player = PlayerMotor::Player ? PlayerMotor::Player.Get() : (motor ? &motor->GetObject() : nullptr);
    Rigidbody* body = motor ? motor->PlayerRigidbody.Get() : nullptr;
    Vector3 wakeAt = player ? player->GetTransform().Position() : Vector3(0.f);
    if (!stats->PlayerRevive) TakeOffShip();
    if (!stats->PlayerRevive && player && gm && gm->UnionFaction && motor) {
        if (const ObjectRef spot = RespawnPosFor(motor->Region))
            wakeAt = spot->GetTransform().Position();
        else
            Log::Write("HospitalManager: no hospital for region ", motor->Region, "; the player wakes where he fell");
    }

    SaveManager::SaveGameToDisk();

    if (GameMainUI* ui = GameMainUI::Instance; ui && ui->FadeToBlack) {
        ui->FadeToBlack->SetActive(true);
        if (FadeBlack* fade = ui->FadeToBlack->GetComponent<FadeBlack>()) fade->Reset();
    }
    QuickTextUI::Say("You survived!", "Ты выжил!");
    stats->PlayerIsDead = false;

    if (body) {
        body->Constraints = Freeze::Rotation;
        body->AngularDrag = 0.5f;
        body->Drag = 1.f;
    }
    if (player) {
        // Upright, keeping his heading.
        const float heading = Math::EulerAngles(player->GetTransform().Rotation()).y;
        const Quaternion upright = Math::Euler({0.f, heading, 0.f});
        if (body && &body->GetObject() == player) body->Teleport(wakeAt, upright);
        else player->GetTransform().SetPositionAndRotation(wakeAt, upright);
    }

    stats->Health = ReturnHealth;
    stats->HealthRecovering = true;
    stats->HealthBoost = true;
    stats->HealthUpdate();
    RestartRoutine("HealthRecovery");
}

Routine HospitalManager::HealthRecovery() {
    for (int step = 0; step < 4; ++step) {
        co_await Wait(30.f);
        PlayerStats* stats = PlayerStats::Instance;
        if (!stats || stats->PlayerIsDead) co_return;
        if (stats->Health < RecoveredHealth) {
            stats->Health = std::min(stats->Health + HealPerStep, RecoveredHealth);
            stats->HealthBoost = true;
            stats->HealthUpdate();
        }
    }
    if (PlayerStats::Instance) PlayerStats::Instance->HealthRecovering = false;
}

void HospitalManager::Describe(TypeInfo<HospitalManager>& t) {
    t.Field("QuelmiraCityRespawnPos", &HospitalManager::QuelmiraCityRespawnPos)
        .Field("GaramantesRespawnPos", &HospitalManager::GaramantesRespawnPos)
        .Field("RegionRespawnPositions", &HospitalManager::RegionRespawnPositions);
    t.Method("PlayerSentToHospital", &HospitalManager::PlayerSentToHospital)
        .Method("PlayerBackFromHospital", &HospitalManager::PlayerBackFromHospital);
    t.Routine("HealthRecovery", &HospitalManager::HealthRecovery);
}

REGISTER_COMPONENT(HospitalManager);
