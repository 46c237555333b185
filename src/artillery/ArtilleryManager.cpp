#include "artillery/ArtilleryManager.h"

#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarControl.h"
#include "artillery/RocketControl.h"
#include "frame/GameMainUI.h"
#include "frame/RotatorGeneric.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"

ArtilleryManager* ArtilleryManager::Instance = nullptr;

namespace {

template <typename T> T* PieceOf(const ObjectRef& piece) { return piece ? piece->GetComponent<T>() : nullptr; }

// The field gun and the heavy gun are moved by hand the same way.
template <typename Gun> void SetMoving(Gun* gun, bool on) {
    if (!gun) return;
    gun->PlayerMoving = on;
    for (const Ref<RotatorGeneric>& wheel : gun->WheelRotators)
        if (wheel) wheel->RotationOn = on;
}

template <typename Gun> void ShowSight(Gun* gun, bool on) {
    if (gun && gun->ArtillerySightCamera) gun->ArtillerySightCamera->SetActive(on);
}

const char* ProjectileName(int type) {
    switch (type) {
    case 1: return "Shot (Solid)";
    case 2: return "Shell (Expl.)";
    case 3: return "Case Shot (Frag.)";
    default: return "Canister (Buckshot)";
    }
}

} // namespace

void ArtilleryManager::OnCreate() { Instance = this; }

void ArtilleryManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ArtilleryManager::SetPlayerOperating(bool on) {
    if (CannonType == 0) {
        if (auto* gun = PieceOf<CannonControl>(ActiveCannon)) gun->PlayerOperating = on;
    } else if (CannonType == 1) {
        if (auto* gun = PieceOf<Gun42PounderControl>(ActiveCannon)) gun->PlayerOperating = on;
    }
}

void ArtilleryManager::OperateCannon() {
    SetPlayerOperating(true);
    // ... the followers' stay order (SoldierManager.SoldiersStayCommand) comes with the soldier's body.
}

void ArtilleryManager::ExitCannon() {
    if (auto* gun = PieceOf<CannonControl>(ActiveCannon)) gun->PlayerOperating = false;
    if (auto* gun = PieceOf<Gun42PounderControl>(ActiveCannon)) gun->PlayerOperating = false;
    // ... a heavy gun on a train puts the player back aboard (TrainUI.BoardTrain, OperateTrain) once
    // trains can be boarded.
}

void ArtilleryManager::MoveCannon() {
    if (PlayerMotor::Instance) PlayerMotor::Instance->MovingCannon = true;
    if (CannonType == 0) SetMoving(PieceOf<CannonControl>(ActiveCannon), true);
    else if (CannonType == 1) SetMoving(PieceOf<Gun42PounderControl>(ActiveCannon), true);
}

void ArtilleryManager::MoveCannonStop() {
    if (PlayerMotor::Instance) PlayerMotor::Instance->MovingCannon = false;
    if (CannonType == 0) SetMoving(PieceOf<CannonControl>(ActiveCannon), false);
    else if (CannonType == 1) SetMoving(PieceOf<Gun42PounderControl>(ActiveCannon), false);
}

void ArtilleryManager::ChangeProjectile() {
    int* type = nullptr;
    if (CannonType == 0) {
        if (auto* gun = PieceOf<CannonControl>(ActiveCannon)) type = &gun->ProjectileType;
    } else if (CannonType == 1) {
        if (auto* gun = PieceOf<Gun42PounderControl>(ActiveCannon)) type = &gun->ProjectileType;
    }
    if (!type) return;
    *type = *type % 4 + 1;
    GameMainUI* hud = GameMainUI::Instance;
    if (!hud) return;
    if (hud->ProjectileType) hud->ProjectileType->Value = ProjectileName(*type);
    // Only shells and case shot burst on a fuse.
    if (hud->ProjectileFuseTime) hud->ProjectileFuseTime->GetObject().SetActive(*type == 2 || *type == 3);
}

void ArtilleryManager::ArtillerySightUseOn() {
    if (CannonType == 0) ShowSight(PieceOf<CannonControl>(ActiveCannon), true);
    else if (CannonType == 1) ShowSight(PieceOf<Gun42PounderControl>(ActiveCannon), true);
}

void ArtilleryManager::ArtillerySightUseOff() {
    if (CannonType == 0) ShowSight(PieceOf<CannonControl>(ActiveCannon), false);
    else if (CannonType == 1) ShowSight(PieceOf<Gun42PounderControl>(ActiveCannon), false);
}

void ArtilleryManager::OperateMortar() {
    if (auto* mortar = PieceOf<MortarControl>(ActiveCannon)) mortar->PlayerOperating = true;
    // ... the mortar panel's refresh comes with the mortar's aiming, and the followers' stay order
    // (SoldierManager.SoldiersStayCommand) with the soldier's body.
}

void ArtilleryManager::ExitMortar() {
    if (auto* mortar = PieceOf<MortarControl>(ActiveCannon)) mortar->PlayerOperating = false;
}

void ArtilleryManager::OperateRocket() {
    if (auto* battery = PieceOf<RocketControl>(ActiveCannon)) battery->PlayerOperating = true;
    // ... as the mortar's: the panel's refresh and the followers' stay order come later.
}

void ArtilleryManager::ExitRocket() {
    if (auto* battery = PieceOf<RocketControl>(ActiveCannon)) battery->PlayerOperating = false;
}

void ArtilleryManager::OperateGatlingGun() {
    if (auto* mg = PieceOf<GatlingGunControl>(ActiveCannon)) mg->PlayerOperating = true;
    // ... the followers' stay order (SoldierManager.SoldiersStayCommand) comes with the soldier's body.
}

void ArtilleryManager::ExitGatlingGun() {
    if (auto* mg = PieceOf<GatlingGunControl>(ActiveCannon)) mg->PlayerOperating = false;
}

void ArtilleryManager::DelayMarkPosNull() {
    CancelInvoke("MarkPosNull");
    Invoke("MarkPosNull", static_cast<float>(Random::Range(30, 45)));
}

void ArtilleryManager::MarkPosNull() {
    PlayerMarkPosActive = false;
    PlayerMarkPos = Vector3(0.f);
}

void ArtilleryManager::Describe(TypeInfo<ArtilleryManager>& t) {
    t.Field("ActiveCannon", &ArtilleryManager::ActiveCannon)
        .Field("CannonType", &ArtilleryManager::CannonType)
        .Field("PlayerMarkPos", &ArtilleryManager::PlayerMarkPos)
        .Field("PlayerMarkPosActive", &ArtilleryManager::PlayerMarkPosActive)
        .Field("CannonFuseTimeSet", &ArtilleryManager::CannonFuseTimeSet)
        .Field("PositionToBeBombarded", &ArtilleryManager::PositionToBeBombarded)
        .Field("BarrageRequestDelay", &ArtilleryManager::BarrageRequestDelay);
    t.Method("OperateCannon", &ArtilleryManager::OperateCannon)
        .Method("ExitCannon", &ArtilleryManager::ExitCannon)
        .Method("MoveCannon", &ArtilleryManager::MoveCannon)
        .Method("MoveCannonStop", &ArtilleryManager::MoveCannonStop)
        .Method("ChangeProjectile", &ArtilleryManager::ChangeProjectile)
        .Method("ArtillerySightUseOn", &ArtilleryManager::ArtillerySightUseOn)
        .Method("ArtillerySightUseOff", &ArtilleryManager::ArtillerySightUseOff)
        .Method("OperateMortar", &ArtilleryManager::OperateMortar)
        .Method("ExitMortar", &ArtilleryManager::ExitMortar)
        .Method("OperateRocket", &ArtilleryManager::OperateRocket)
        .Method("ExitRocket", &ArtilleryManager::ExitRocket)
        .Method("OperateGatlingGun", &ArtilleryManager::OperateGatlingGun)
        .Method("ExitGatlingGun", &ArtilleryManager::ExitGatlingGun)
        .Method("DelayMarkPosNull", &ArtilleryManager::DelayMarkPosNull)
        .Method("MarkPosNull", &ArtilleryManager::MarkPosNull);
}

REGISTER_COMPONENT(ArtilleryManager);
