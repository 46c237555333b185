/*
 * Turns a change of Health into what it means for the player. Callers write Health and then call
 * HealthUpdate, which reports a wound, uses up the healing flag or, at 0 and below, runs KnockOut.
 * KnockOut loosens the body, leaves whatever he operates through that machine's own singleton,
 * detaches him from his parent, rolls for revival and hands him to HospitalManager. PlayerIsDead
 * is the latch: KnockOut sets it and nothing here clears it, so later calls at zero only refresh
 * the HUD.
 */
#include "player/PlayerStats.h"

#include "air/AirplaneManager.h"
#include "air/AirplaneUI.h"
#include "artillery/ArtilleryManager.h"
#include "camp/HospitalManager.h"
#include "frame/CameraManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/L39LahtiUI.h"
#include "player/PlayerMotor.h"
#include "player/SkiUI.h"
#include "squad/SoldierManager.h"
#include "vehicles/SledUI.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankUI.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainManager.h"

PlayerStats* PlayerStats::Instance = nullptr;

namespace {

// Only repoints CameraActive at the main camera; the camera that was in use is turned off
// separately by SwitchOff.
void MainCameraActive() {
    if (CameraManager* cameras = CameraManager::Instance) cameras->CameraActive = cameras->CameraMain;
}

void SwitchOff(const Ref<Camera>& camera) {
    if (camera) camera->GetObject().SetActive(false);
}

} // namespace

void PlayerStats::OnCreate() { Instance = this; }

// The order counts: the branch assigns, then the mode adds. Branch type 1 in mode 0 starts with
// 125 + 50 = 175; another branch in mode 0 gets 50 on top of the Health it already had. With no
// GameManager, Health stays as it was.
void PlayerStats::OnStart() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (gm->ArmyBranchType == 1) Health = 125;
    if (gm->Mode == 0) Health += 50;
}

void PlayerStats::OnDestroy() {
    // The test keeps a dying component from clearing the pointer of another that has since taken
    // its place.
    if (Instance == this) Instance = nullptr;
}

void PlayerStats::HealthUpdate() {
    GameMainUI* ui = GameMainUI::Instance;
    if (Health >= 1) {
        // Used up by the first call that finds Health at 1 or more, so the next change is
        // announced as a wound unless a healer sets the flag again.
        if (HealthBoost) {
            HealthBoost = false;                       // healing is no wound
        } else {
            QuickTextUI::Say("You are wounded!", "Ты ранен!");
            // Frost and a man already down hold back the splatter only; the message above is said
            // in either case.
            if (!PlayerIsDead && !FrostDmg && ui) {
                Show(ui->RedDmgSplatter, true);
                ui->DelayRedDmgStop();
            }
        }
    } else if (!PlayerIsDead) {
        // Hits on a man already down don't get here, so the exits, the revival roll and the
        // hospital call run once per knockout.
        KnockOut();
    }
    // Comes last on every path, so the HUD is refreshed after a knockout as well as after a wound.
    if (ui) ui->HealthUpdate();
}

// He is pulled out of whatever he operates, each machine through its own exit, and goes limp.
void PlayerStats::KnockOut() {
    // Motor, body and HUD may each be missing; every step below tests what it needs and the rest
    // still run.
    PlayerMotor* motor = PlayerMotor::Instance;
    Rigidbody* body = motor ? motor->PlayerRigidbody.Get() : nullptr;
    GameMainUI* ui = GameMainUI::Instance;

    if (body) {
        // With the constraints lifted the body can tip over, and the high drag damps its fall and
        // spin.
        body->Constraints = Freeze::None;
        body->AngularDrag = 10.f;
        body->Drag = 10.f;
    }
    // Set before the machines are left, so whatever their exits call already finds him down.
    PlayerIsDead = true;
    QuickTextUI::Say("You are unconscious!", "Вы без сознания!");
    if (ui) {
        Show(ui->RedDmgSplatter, true);
        Show(ui->FadeToBlack, true);
        // Each press toggles the long arm in hand.
        ui->RepeaterButtonClick();
        ui->RepeaterButtonClick();
    }
    if (body) {
        // A kinematic body ignores gravity and forces, so both switches are needed before physics
        // can move him.
        body->UseGravity = true;
        body->IsKinematic = false;
    }
    // Near-freezing values are lifted: 0.05 becomes something from 0.75 to 0.9, while 0.1 and
    // above stay as they are.
    if (motor && motor->PlayerTemperatureFactor < 0.1f) motor->PlayerTemperatureFactor = Random::Range(0.75f, 0.9f);
    if (Camera* cloud = motor ? motor->CloudCam.Get() : nullptr) {
        cloud->FieldOfView = 60.f;
        if (!cloud->GetObject().ActiveSelf()) cloud->GetObject().SetActive(true);
    }
    if (motor && motor->UsingCannon && ui) ui->ExitActivePiece();
    if (GameManager* gm = GameManager::Instance) gm->EndTreachery();
    if (motor && motor->OnSkiis && SkiUI::Instance) SkiUI::Instance->UseSkis();
    if (motor && motor->Crouching && ui) ui->CrouchButtonClick();

    if (motor && motor->Flying && AirplaneUI::Instance) AirplaneUI::Instance->ExitAirplane();
    // This and the next step run even if he was not flying, so the panel and the active airplane
    // are also cleared for a man on foot.
    if (AirplaneUI::Instance) Show(AirplaneUI::Instance->AirplaneNearUI, false);
    if (AirplaneManager::Instance) AirplaneManager::Instance->ActiveAirplane = ObjectRef();

    if (motor && motor->DrivingTank) {
        if (TankUI* tanks = TankUI::Instance) {
            tanks->ExitTankClick();
            Show(tanks->NearTankUI, false);
        }
        // Dropped after ExitTankClick, so that exit runs while the reference is still set.
        if (TankManager::Instance) TankManager::Instance->ActiveTank = ObjectRef();
    }

    if (TrainManager* trains = TrainManager::Instance) {
        TrainEngine* engine = trains->ActiveTrainEngine.Get();
        // The cannon view is tested first and at most one of the two is closed. A missing engine
        // skips only its camera: the main view still returns and the flag still clears.
        if (trains->UsingTrainFrontCannon) {
            if (engine) SwitchOff(engine->FrontCannonCamera);
            MainCameraActive();
            trains->UsingTrainFrontCannon = false;
        } else if (trains->UsingTrainFrontCamera) {
            trains->UsingTrainFrontCamera = false;
            if (engine) SwitchOff(engine->FrontCamera);
            MainCameraActive();
        }
    }

    if (motor && motor->MovingCannon) {
        if (ArtilleryManager::Instance) ArtilleryManager::Instance->MoveCannonStop();
        if (ui) {
            Show(ui->MoveCannonButton, true);
            Show(ui->PlaceCannonButton, false);
        }
    }

    if (motor && motor->Mounted) {
        // A sled counts as mounted too, so it is told apart here; the horse's dismount is not
        // tried for a sled driver.
        if (motor->DrivingSled) {
            if (SledUI::Instance) SledUI::Instance->ExitSled();
        } else if (ui) {
            ui->DisountHorse();
        }
    }

    // The manned rifle is left by its own road: he carries it, the rifle's camera off.
    if (motor && motor->L39LahtiOperating && L39LahtiUI::Instance) L39LahtiUI::Instance->CarryL39Lahti();

    // Trains, decks and any other seat hold him as a child.
    Object& player = PlayerMotor::Player ? *PlayerMotor::Player : GetObject();
    // Done after the exits, so it catches a parent that they left in place.
    if (player.GetTransform().Parent()) player.GetTransform().SetParent(nullptr);

    // At sea or swimming there is no roll: the last result stands.
    if (!motor || (!motor->Sailing && !motor->Swimming)) RollRevival();
    // Comes after the roll, so PlayerRevive is settled by the time the hospital is told.
    if (HospitalManager::Instance) HospitalManager::Instance->PlayerSentToHospital();
}

// Each soldier near gives a one-in-five chance; a doctor among them makes it certain.
void PlayerStats::RollRevival() {
    // Cleared first so an earlier success does not carry over; with no SoldierManager the answer
    // stays no.
    PlayerRevive = false;
    SoldierManager* soldiers = SoldierManager::Instance;
    if (!soldiers) return;
    for (const ObjectRef& near : soldiers->SoldiersNear) {
        const SoldierMotor* body = near ? near->GetComponent<SoldierMotor>() : nullptr;
        if (body && body->Doctor) {
            PlayerRevive = true;
            break;
        }
    }
    // Each entry rolls on its own and one success is enough: three soldiers give 1 - 0.8 * 0.8 *
    // 0.8, about 49 percent. The rolls can only set the flag, so they never undo a doctor's
    // certainty.
    for (std::size_t i = 0; i < soldiers->SoldiersNear.size(); ++i)
        if (Random::Value() > 0.8f) PlayerRevive = true;
}

void PlayerStats::Describe(TypeInfo<PlayerStats>& t) {
    t.Field("Health", &PlayerStats::Health)
        .Field("HealthBoost", &PlayerStats::HealthBoost)
        .Field("FrostDmg", &PlayerStats::FrostDmg)
        .Field("HealthRecovering", &PlayerStats::HealthRecovering)
        .Field("PlayerIsDead", &PlayerStats::PlayerIsDead)
        .Field("PlayerRevive", &PlayerStats::PlayerRevive)
        .Field("Kills", &PlayerStats::Kills)
        .Field("KillStreak", &PlayerStats::KillStreak)
        .Field("FriendlyKills", &PlayerStats::FriendlyKills)
        .Field("ConfederateSoldiersKilled", &PlayerStats::ConfederateSoldiersKilled)
        .Field("UnionSoldiersKilled", &PlayerStats::UnionSoldiersKilled)
        .Field("Deaths", &PlayerStats::Deaths)
        .Field("StrongholdsConquered", &PlayerStats::StrongholdsConquered)
        .Field("OrdersCompleted", &PlayerStats::OrdersCompleted)
        .Field("FlagBearerNear", &PlayerStats::FlagBearerNear)
        .Field("MusicianNear", &PlayerStats::MusicianNear);
    // Registered by name because others call it; KnockOut and RollRevival are reached only through
    // it.
    t.Method("HealthUpdate", &PlayerStats::HealthUpdate);
}

REGISTER_COMPONENT(PlayerStats);
