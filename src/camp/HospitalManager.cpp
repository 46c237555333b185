/*
 * Brings a knocked-out player back through a chain of delayed calls. PlayerSentToHospital
 * schedules MovePlayerToHospital, which counts the death, moves him if he was not revived, saves,
 * and resets his body and health. It then schedules the messages, the end of the fade, the heals
 * and the end of recovery. Those later steps share PlayerStats and the fade overlay, and a new
 * return cancels the heals still pending from the one before.
 */
#include "camp/HospitalManager.h"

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
// Seconds counted from the return, not from the knock-out.
constexpr float HealTimes[] = {30.f, 60.f, 90.f, 120.f};

struct HealStage {
    // UpTo is tested before the heal and does not cap the result: at 115 with an amount of 20,
    // Health reaches 135.
    int UpTo, Amount;                          // heals only while Health is at most UpTo
};

// Easy heals more; the infantry's full health is higher.
HealStage HealStageFor(int mode, int branch) {
    // Outside mode 0, and with no other change to Health, infantry goes from 60 to 80, 100 and
    // 120, where the fourth stage adds nothing. Other branches go 70, 80, 90, 100 and use all
    // four.
    const bool infantry = branch == 1;
    if (mode == 0) return infantry ? HealStage{145, 30} : HealStage{120, 30};
    return infantry ? HealStage{115, 20} : HealStage{90, 10};
}

Object* PlayerObject() {
    // The registered player object comes first; the motor's own object is the fallback, and the
    // result is null when neither exists.
    if (PlayerMotor::Player) return PlayerMotor::Player.Get();
    return PlayerMotor::Instance ? &PlayerMotor::Instance->GetObject() : nullptr;
}

// Carried to hospital from a ship: anchored and off her if he was at her helm, off her deck if he
// stood on one (else no other ship would offer boarding), and the ship lists and panels cleared.
void TakeOffShip() {
    IroncladManager* ships = IroncladManager::Instance;
    if (!ships) return;
    const bool sailing = PlayerMotor::Instance && PlayerMotor::Instance->Sailing;
    IroncladControl* ship = ships->ActiveIronclad ? ships->ActiveIronclad->GetComponent<IroncladControl>() : nullptr;
    if (sailing) {
        if (!ships->ActiveIronclad) return;    // sailing without an active ship clears nothing
        if (ship) {
            ship->AnkerDown();
            ship->PlayerExitShip();
        }
    } else if (ships->PlayerOnShip) {
        // On deck but not at the helm there may be no active ship. The player's own ship then
        // stands in, but only if it has him marked aboard.
        if (!ship && ships->PlayersIronclad) {
            IroncladControl* boarded = ships->PlayersIronclad->GetComponent<IroncladControl>();
            if (boarded && boarded->PlayerOnShip) ship = boarded;
        }
        if (ship) ship->PlayerExitShip();
        // Cleared even when no ship component was found, so the manager does not go on believing
        // he is aboard.
        ships->PlayerOnShip = false;
    } else {
        // He was on no ship, so the ship lists and panels stay as they are.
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

FadeBlack* Fade() {
    // Null when the HUD, its overlay object or the FadeBlack on it is absent; callers then skip
    // the fade settings.
    GameMainUI* ui = GameMainUI::Instance;
    return ui && ui->FadeToBlack ? ui->FadeToBlack->GetComponent<FadeBlack>() : nullptr;
}

void RefreshHealthText() {
    if (GameMainUI::Instance) GameMainUI::Instance->HealthUpdate();
}

} // namespace

void HospitalManager::OnCreate() { Instance = this; }

void HospitalManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Only schedules the return; the player's state is untouched until the delay has passed.
void HospitalManager::PlayerSentToHospital() { Invoke("MovePlayerToHospital", ReturnDelay); }

void HospitalManager::Headline(const std::string& english, const std::string& russian) {
    const GameManager* gm = GameManager::Instance;
    QuickTextUI* messages = QuickTextUI::Instance;
    if (!gm || !messages) return;
    // Language 1 and below gets the English text and 2 the Russian; a higher value shows no
    // headline.
    if (gm->Language <= 1) messages->SetHeadlineText(english);
    else if (gm->Language == 2) messages->SetHeadlineText(russian);
}

void HospitalManager::SetPlayerGravity(bool on) const {
    if (PlayerMotor::Instance && PlayerMotor::Instance->PlayerRigidbody)
        PlayerMotor::Instance->PlayerRigidbody->UseGravity = on;
}

void HospitalManager::MovePlayerToHospital() {
    PlayerStats* stats = PlayerStats::Instance;
    // Checked before anything is changed, so without stats there is no move, save or heal.
    if (!stats) {
        Log::ProgrammingError("HospitalManager: the player was sent to hospital, but the scene has no PlayerStats");
        return;
    }
    GameManager* gm = GameManager::Instance;
    PlayerMotor* motor = PlayerMotor::Instance;

    stats->Deaths += 1;
    // Only the record is raised; the streak itself is not reset here.
    if (gm && stats->KillStreak > gm->TopKillStreak) gm->TopKillStreak = stats->KillStreak;

    // A knock-out during the recovery starts it over.
    CancelInvoke("Heal");
    // The stages are queued by name, up to four at once. Left in place, they would heal alongside
    // the new set, and the old end call would clear HealthRecovering too early.
    CancelInvoke("HealthRecoveryOff");

    // Done for a revived player as well as for one carried away.
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersNear.clear();
    if (GameMainUI* ui = GameMainUI::Instance) Show(ui->SoldierUI, false);

    // At the helm no revival is rolled, so PlayerRevive may be a stale yes: one left lying detached
    // from the ship would fall through the world while the ship answers his stick.
    const bool revived = stats->PlayerRevive && !(motor && motor->Sailing);
    Object* player = PlayerObject();
    if (!revived) {
        TakeOffShip();
        // Only the Union side is moved to a respawn point. Others leave their ship if they were on
        // one, but keep their position.
        if (gm && gm->UnionFaction && motor && player) {
            const ObjectRef spot = motor->Region == 0   ? QuelmiraCityRespawnPos
                                   : motor->Region == 1 ? GaramantesRespawnPos
                                   : motor->Region == 2 ? PortoAzurriRespawnPos
                                                        : ObjectRef();
            if (spot) {
                const Vector3 at = spot->GetTransform().Position();
                Rigidbody* body = motor->PlayerRigidbody.Get();
                // The body is teleported only if it sits on the player object itself; otherwise
                // the player's transform is moved directly.
                if (body && &body->GetObject() == player) body->Teleport(at, player->GetTransform().Rotation());
                else player->GetTransform().SetPosition(at);
            } else if (motor->Region >= 0 && motor->Region <= 2) {
                Log::Write("HospitalManager: no respawn point for region ", motor->Region,
                           "; the player wakes where he fell");
            }
        }
    }

    // Comes after the death count, the streak record and the move, so whatever the save reads of
    // these is already up to date.
    SaveManager::SaveGameToDisk();

    if (FadeBlack* fade = Fade()) {
        // The direction is set before Reset and before the overlay is shown; DisableFadeFromBlack
        // turns it back.
        fade->FadeToBlack = false;
        fade->Reset();
    }
    if (GameMainUI* ui = GameMainUI::Instance) {
        Show(ui->FadeToBlack, true);
        Show(ui->RedDmgSplatter, false);
    }

    Headline("You survived!", "Ты выжил!");

    if (revived) {
        Invoke("DelayedReviveText", 3.f);
    } else {
        // He hangs without gravity for 3 s until DelayedHospitalText turns it on again, so that
        // call must stay paired with this one.
        SetPlayerGravity(false);
        Invoke("DelayedHospitalText", 3.f);
    }
    Invoke("DisableFadeFromBlack", 4.f);

    stats->PlayerIsDead = false;
    if (motor && motor->PlayerRigidbody) {
        Rigidbody* body = motor->PlayerRigidbody.Get();
        // Rotation is frozen so that physics cannot tip him over once he is upright again.
        body->Constraints = Freeze::Rotation;
        body->AngularDrag = 0.5f;
        body->Drag = 1.f;
    }
    if (player) {
        Rigidbody* body = motor ? motor->PlayerRigidbody.Get() : nullptr;
        // Keeps his position but clears all rotation, his heading included.
        if (body && &body->GetObject() == player) body->Teleport(player->GetTransform().Position(), Math::Euler({0.f, 0.f, 0.f}));
        else player->GetTransform().SetRotation(Math::Euler({0.f, 0.f, 0.f}));
    }

    stats->Health = ReturnHealth;
    // Stays set through the heal stages until HealthRecoveryOff clears it.
    stats->HealthRecovering = true;
    RefreshHealthText();

    for (const float t : HealTimes) Invoke("Heal", t);
    // Index 3 is the last heal time. If HealTimes grows, this index must follow, or recovery would
    // be marked over before the last stage.
    Invoke("HealthRecoveryOff", HealTimes[3]);
}

void HospitalManager::DelayedHospitalText() {
    Headline("...You're discharged from the hospital.", "...Вы выписаны из полевого госпиталя.");
    // More than a message: this also ends the weightless wait begun on the return.
    SetPlayerGravity(true);
}

void HospitalManager::DelayedReviveText() {
    Headline("...You were patched up by your men.", "...Вы были исцелены вашими людьми.");
}

void HospitalManager::DisableFadeFromBlack() {
    if (FadeBlack* fade = Fade()) {
        // Restores the direction that the return had reversed, then hides the overlay.
        fade->FadeToBlack = true;
        fade->Reset();
    }
    if (GameMainUI* ui = GameMainUI::Instance) Show(ui->FadeToBlack, false);
}

void HospitalManager::Heal() {
    PlayerStats* stats = PlayerStats::Instance;
    const GameManager* gm = GameManager::Instance;
    if (!stats || !gm) return;
    // Mode and branch are read afresh at each stage, so a change during recovery applies from the
    // next heal.
    const HealStage stage = HealStageFor(gm->Mode, gm->ArmyBranchType);
    if (stats->Health <= stage.UpTo) stats->Health += stage.Amount;
    RefreshHealthText();
}

void HospitalManager::HealthRecoveryOff() {
    if (PlayerStats::Instance) PlayerStats::Instance->HealthRecovering = false;
}

void HospitalManager::Describe(TypeInfo<HospitalManager>& t) {
    using M = HospitalManager;
    t.Field("QuelmiraCityRespawnPos", &M::QuelmiraCityRespawnPos)
        .Field("GaramantesRespawnPos", &M::GaramantesRespawnPos)
        .Field("PortoAzurriRespawnPos", &M::PortoAzurriRespawnPos);
    t.Field("ConfederateFieldHospitals1", &M::ConfederateFieldHospitals1)
        .Field("ConfederateFieldHospitals2", &M::ConfederateFieldHospitals2)
        .Field("ConfederateFieldHospitals3", &M::ConfederateFieldHospitals3)
        .Field("ConfederateFieldHospitals4", &M::ConfederateFieldHospitals4)
        .Field("ConfederateFieldHospitals5", &M::ConfederateFieldHospitals5)
        .Field("ConfederateFieldHospitals6", &M::ConfederateFieldHospitals6)
        .Field("ConfederateFieldHospitals7", &M::ConfederateFieldHospitals7)
        .Field("ConfederateFieldHospitals8", &M::ConfederateFieldHospitals8)
        .Field("ConfederateFieldHospitals9", &M::ConfederateFieldHospitals9)
        .Field("ConfederateFieldHospitals10", &M::ConfederateFieldHospitals10)
        .Field("ConfederateFieldHospitals11", &M::ConfederateFieldHospitals11)
        .Field("ConfederateFieldHospitals12", &M::ConfederateFieldHospitals12);
    t.Field("UnionFieldHospitals1", &M::UnionFieldHospitals1)
        .Field("UnionFieldHospitals2", &M::UnionFieldHospitals2)
        .Field("UnionFieldHospitals3", &M::UnionFieldHospitals3)
        .Field("UnionFieldHospitals4", &M::UnionFieldHospitals4)
        .Field("UnionFieldHospitals5", &M::UnionFieldHospitals5)
        .Field("UnionFieldHospitals6", &M::UnionFieldHospitals6)
        .Field("UnionFieldHospitals7", &M::UnionFieldHospitals7)
        .Field("UnionFieldHospitals8", &M::UnionFieldHospitals8)
        .Field("UnionFieldHospitals9", &M::UnionFieldHospitals9)
        .Field("UnionFieldHospitals10", &M::UnionFieldHospitals10)
        .Field("UnionFieldHospitals11", &M::UnionFieldHospitals11)
        .Field("UnionFieldHospitals12", &M::UnionFieldHospitals12);
    // The names passed to Invoke and CancelInvoke above match these entries; rename both together.
    t.Method("PlayerSentToHospital", &M::PlayerSentToHospital)
        .Method("MovePlayerToHospital", &M::MovePlayerToHospital)
        .Method("DelayedHospitalText", &M::DelayedHospitalText)
        .Method("DelayedReviveText", &M::DelayedReviveText)
        .Method("DisableFadeFromBlack", &M::DisableFadeFromBlack)
        .Method("Heal", &M::Heal)
        .Method("HealthRecoveryOff", &M::HealthRecoveryOff);
}

REGISTER_COMPONENT(HospitalManager);
