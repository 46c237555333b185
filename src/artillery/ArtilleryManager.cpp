/*
 * Passes the player's gun orders on to the piece in ActiveCannon, and runs the timed lapse of
 * marked positions and an area barrage. Cannon orders choose the component by CannonType, 0 or 1;
 * mortar, rocket and Gatling orders look for their own component and do nothing without it.
 * FireCannonButtonDown starts the fuse growing and FireCannon uses the value reached, so they are
 * called in that order. RequestBarrage fixes a centre and schedules StartBarrage, whose MainTimer
 * loop drops shells until StopBarrage. Delayed calls and routines are named by strings that match
 * the names in Describe.
 */
#include "artillery/ArtilleryManager.h"

#include "artillery/CannonAI.h"
#include "artillery/CannonControl.h"
#include "artillery/GatlingGunAI.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/Gun42PounderAI.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarControl.h"
#include "artillery/MortarUI.h"
#include "artillery/RocketControl.h"
#include "artillery/RocketUI.h"
#include "frame/CameraManager.h"
#include "frame/GameMainUI.h"
#include "frame/RotatorGeneric.h"
#include "frame/SoundClips.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/Terrain.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "squad/SoldierManager.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainManager.h"
#include "vehicles/TrainUI.h"
#include "world/TerrainModManager.h"

ArtilleryManager* ArtilleryManager::Instance = nullptr;

namespace {

// Gives null both for an empty reference and for a piece without a T, so callers need just one
// check.
template <typename T> T* PieceOf(const ObjectRef& piece) { return piece ? piece->GetComponent<T>() : nullptr; }

// Accepts the null that PieceOf may return. Either wheel may be unset, and the other still turns.
void SetMoving(CannonControl* gun, bool on) {
    if (!gun) return;
    gun->PlayerMoving = on;
    for (RotatorGeneric* wheel : {gun->FromRotatorGeneric.Get(), gun->FromRotatorGeneric2.Get()})
        if (wheel) wheel->RotationOn = on;
}

void SetMoving(Gun42PounderControl* gun, bool on) {
    if (!gun) return;
    gun->PlayerMoving = on;
    if (RotatorGeneric* wheels = gun->FromRotatorGeneric.Get()) wheels->RotationOn = on;
}

// Off a locomotive's front gun the player stands at the train's controls again.
void ReturnToTrain() {
    TrainManager* trains = TrainManager::Instance;
    // Without an active train the whole return is skipped, UsingTrainFrontCannon included.
    if (!trains || !trains->ActiveTrain) return;
    TrainEngine* engine = trains->ActiveTrainEngine.Get();
    if (Object* player = PlayerMotor::Player.Get()) {
        Transform& body = player->GetTransform();
        // The player is made a child of the train before being placed at the boarding point; an
        // engine without BoardPos leaves out only the placing.
        body.SetParent(trains->ActiveTrain.Get(), true);
        if (engine && engine->BoardPos) body.SetPosition(engine->BoardPos->GetTransform().Position());
    }
    if (TrainUI* panels = TrainUI::Instance) {
        panels->BoardTrain();
        panels->OperateTrain();
    }
    if (engine && engine->FrontCannonCamera) engine->FrontCannonCamera->GetObject().SetActive(false);
    // The front gun's camera has just been switched off, so the manager's active camera has to go
    // back to the main one.
    if (CameraManager* cameras = CameraManager::Instance) cameras->CameraActive = cameras->CameraMain;
    trains->UsingTrainFrontCannon = false;
}

void StayOrder() {
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersStayCommand();
}

// The clip comes as a pointer to member, so a caller can name it before anyone knows that
// SoundClips exists. A missing source, instance or clip means silence, not an error.
void PlayOnce(AudioSource* source, ClipRef SoundClips::*clip) {
    if (source && SoundClips::Instance && SoundClips::Instance->*clip) source->PlayOneShot(SoundClips::Instance->*clip);
}

// Takes a pointer to member for the same reason as PlayOnce: the button is looked up only once the
// HUD is known to exist.
void ShowHud(ObjectRef GameMainUI::*button) {
    if (GameMainUI::Instance) Show(GameMainUI::Instance->*button, true);
}

template <typename Gun> void ShowSight(Gun* gun, bool on) {
    if (gun && gun->ArtillerySightCamera) gun->ArtillerySightCamera->SetActive(on);
}

// Types 1 to 3 have their own case; 4, the last in ChangeProjectile's cycle, falls to the default,
// as would any other number.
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
    // A manager created later has already taken Instance over in OnCreate; the check keeps the
    // older one's end from clearing it.
    if (Instance == this) Instance = nullptr;
}

// Any CannonType other than 0 or 1 leaves every piece untouched.
void ArtilleryManager::SetPlayerOperating(bool on) {
    if (CannonType == 0) {
        if (auto* gun = PieceOf<CannonControl>(ActiveCannon)) gun->PlayerOperating = on;
    } else if (CannonType == 1) {
        if (auto* gun = PieceOf<Gun42PounderControl>(ActiveCannon)) gun->PlayerOperating = on;
    }
}

// The soldiers get the stay order even when no gun was found, unlike in the mortar, rocket and
// Gatling versions, which return first.
void ArtilleryManager::OperateCannon() {
    SetPlayerOperating(true);
    StayOrder();
}

void ArtilleryManager::ExitCannon() {
    SetPlayerOperating(false);
    if (CannonType != 1) return;
    // Only a Gun42PounderControl marked TrainGun leads back to the train's controls; for other
    // pieces, releasing the gun is all there is to leaving it.
    if (const auto* gun = PieceOf<Gun42PounderControl>(ActiveCannon); gun && gun->TrainGun) ReturnToTrain();
}

void ArtilleryManager::FireCannonButtonDown() {
    // Each press starts again from 0.4, so nothing carries over from the last shot.
    CannonFuseTimeSet = 0.4f;
    StartRoutine("FuseSetTimer");
}

// The loop has no end of its own and runs until FireCannon stops it by name. It waits before it
// adds, so a quick tap fires at 0.4, while ten steps bring the fuse to about 1.4.
Routine ArtilleryManager::FuseSetTimer() {
    for (;;) {
        co_await Wait(0.1f);
        // Past 7.9 the loop only idles. A value at or just under the limit still gets one more
        // step, so the fuse ends at about 8.0 at most.
        if (CannonFuseTimeSet > 7.9f) continue;
        CannonFuseTimeSet += 0.1f;
        if (GameMainUI* hud = GameMainUI::Instance; hud && hud->ProjectileFuseTime)
            hud->ProjectileFuseTime->Value = "Fuse Timer: " + NumberFormat::Format(CannonFuseTimeSet, "0.0");
    }
}

void ArtilleryManager::FireCannon() {
    if (CannonType == 0) {
        CannonControl* gun = PieceOf<CannonControl>(ActiveCannon);
        if (!gun) return;
        // The shot takes the fuse as it stands at this moment; the routine that raises it is
        // stopped right after.
        gun->FireShot(CannonFuseTimeSet);
        StopRoutine("FuseSetTimer");
        // This is the gun's own CannonType, not the manager's field of the same name, which is 0
        // throughout this branch.
        const bool antiAircraft = gun->CannonType == 3 || gun->CannonType == 4;
        if (gun->FromCannonAI)
            PlayOnce(gun->FromCannonAI->CannonAudioSource.Get(), antiAircraft ? &SoundClips::Bofors40mmFire : &SoundClips::CannonFire);
    } else if (CannonType == 1) {
        Gun42PounderControl* gun = PieceOf<Gun42PounderControl>(ActiveCannon);
        if (!gun) return;
        gun->FireShot(CannonFuseTimeSet);
        StopRoutine("FuseSetTimer");
        if (gun->FromGun42PounderAI) PlayOnce(gun->FromGun42PounderAI->CannonAudioSource.Get(), &SoundClips::CannonFire);
    }
}

// Sets three things that MoveCannonStop has to undo: the player's MovingCannon, the gun's
// PlayerMoving and the turning of its wheels. The player's flag changes even if no gun is found.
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

// Points at the active gun's own ProjectileType, so one step serves both kinds and each gun
// remembers its choice. The step runs 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 is 1.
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
    // The gun has already changed its projectile here; without a HUD only the display is left out.
    if (!hud) return;
    if (hud->ProjectileType) hud->ProjectileType->Value = ProjectileName(*type);
    // Only shells and case shot burst on a fuse.
    if (hud->ProjectileFuseTime) hud->ProjectileFuseTime->GetObject().SetActive(*type == 2 || *type == 3);
}

void ArtilleryManager::ArtillerySightUseOn() {
    if (CannonType == 0) ShowSight(PieceOf<CannonControl>(ActiveCannon), true);
    else if (CannonType == 1) ShowSight(PieceOf<Gun42PounderControl>(ActiveCannon), true);
}

// Works on the piece that is active now, so it has to run before ActiveCannon changes, or the
// earlier gun's sight camera stays on.
void ArtilleryManager::ArtillerySightUseOff() {
    if (CannonType == 0) ShowSight(PieceOf<CannonControl>(ActiveCannon), false);
    else if (CannonType == 1) ShowSight(PieceOf<Gun42PounderControl>(ActiveCannon), false);
}

// A kind's operations act only on a piece carrying that kind's component.
void ArtilleryManager::OperateMortar() {
    auto* mortar = PieceOf<MortarControl>(ActiveCannon);
    if (!mortar) return;
    if (MortarUI::Instance) MortarUI::Instance->UpdateUI();
    mortar->PlayerOperating = true;
    StayOrder();
}

// Like the other exits, this releases whatever piece is active at the time. Call it before
// ActiveCannon is changed, or the old mortar keeps PlayerOperating set.
void ArtilleryManager::ExitMortar() {
    if (auto* mortar = PieceOf<MortarControl>(ActiveCannon)) mortar->PlayerOperating = false;
}

void ArtilleryManager::FireMortar() {
    auto* mortar = PieceOf<MortarControl>(ActiveCannon);
    if (!mortar) return;
    mortar->FireMortar();
    PlayOnce(mortar->MortarAudioSource.Get(), &SoundClips::CannonFire);
    // MortarReloaded only brings back the fire button and never looks at the mortar, so it still
    // works if the player has left the piece by then.
    Invoke("MortarReloaded", 8.f);
}

void ArtilleryManager::MortarReloaded() { ShowHud(&GameMainUI::FireMortarButton); }

void ArtilleryManager::OperateRocket() {
    auto* battery = PieceOf<RocketControl>(ActiveCannon);
    if (!battery) return;
    if (RocketUI::Instance) RocketUI::Instance->UpdateUI();
    battery->PlayerOperating = true;
    StayOrder();
}

void ArtilleryManager::ExitRocket() {
    if (auto* battery = PieceOf<RocketControl>(ActiveCannon)) battery->PlayerOperating = false;
}

void ArtilleryManager::FireRocket() {
    auto* battery = PieceOf<RocketControl>(ActiveCannon);
    if (!battery) return;
    // The value is fixed, where a cannon's depends on how long the button was held.
    battery->FireShot(12.f);
    Invoke("RocketReloaded", 4.f);
}

// The battery that fired may be gone or left by now: only the fire button needs it not.
void ArtilleryManager::RocketReloaded() {
    ShowHud(&GameMainUI::FireRocketButton);
    // This is the battery active now, which need not be the one that fired 4 earlier.
    if (auto* battery = PieceOf<RocketControl>(ActiveCannon)) Show(battery->RocketPassive, true);
}

void ArtilleryManager::OperateGatlingGun() {
    auto* mg = PieceOf<GatlingGunControl>(ActiveCannon);
    if (!mg) return;
    mg->PlayerOperating = true;
    StayOrder();
}

void ArtilleryManager::ExitGatlingGun() {
    if (auto* mg = PieceOf<GatlingGunControl>(ActiveCannon)) mg->PlayerOperating = false;
}

// No reload is scheduled here, unlike for the mortar and the rockets, and every call plays the
// sound once if the gun's AI component is linked.
void ArtilleryManager::FireGatlingGun() {
    auto* mg = PieceOf<GatlingGunControl>(ActiveCannon);
    if (!mg) return;
    mg->FireGatlingGunProjectile();
    if (mg->RefGatlingGunAI) PlayOnce(mg->RefGatlingGunAI->GatlingAudioSource.Get(), &SoundClips::MusketSpringfieldFire);
}

// Passes on the ManCannon order without checking that the active piece is a mortar.
void ArtilleryManager::SoldiersManMortar() {
    if (SoldierManager::Instance) SoldierManager::Instance->ManCannon();
}

void ArtilleryManager::DelayMarkPosNull() {
    // Dropping the pending lapse makes a new mark run its full time. With a lapse due at 30 and a
    // new mark at 20, the old call would end the new mark after only 10; now it lasts at least 30.
    CancelInvoke("MarkPosNull");
    Invoke("MarkPosNull", static_cast<float>(Random::RangeInclusive(30, 45)));
}

// Only the flag is cleared. PlayerMarkPos keeps its last value, so the flag tells whether the
// position still counts.
void ArtilleryManager::MarkPosNull() { PlayerMarkPosActive = false; }

// Shares the normal lapse's call, so a normal mark set during a barrage shortens it.
void ArtilleryManager::DelayMarkPosNullBarrage() {
    // It works the other way round too: a pending normal lapse is dropped here and replaced by the
    // longer one of 90 to 120.
    CancelInvoke("MarkPosNull");
    Invoke("MarkPosNull", static_cast<float>(Random::RangeInclusive(90, 120)));
}

// This lapse has a name of its own, so it neither cancels nor is cancelled by those of the
// player's mark and the RUS mark.
void ArtilleryManager::DelayMarkPosNullFIN() {
    CancelInvoke("MarkPosNullFIN");
    Invoke("MarkPosNullFIN", static_cast<float>(Random::RangeInclusive(20, 30)));
}

void ArtilleryManager::MarkPosNullFIN() { MarkPosActiveFIN = false; }

void ArtilleryManager::DelayMarkPosNullRUS() {
    CancelInvoke("MarkPosNullRUS");
    Invoke("MarkPosNullRUS", static_cast<float>(Random::RangeInclusive(20, 30)));
}

void ArtilleryManager::MarkPosNullRUS() { MarkPosActiveRUS = false; }

void ArtilleryManager::RequestBarrage() {
    const Object* player = PlayerMotor::Player.Get();
    if (!player) return;
    // The centre is taken once, from where the player stands and faces at the request, and does
    // not follow them afterwards. A loop that is already running reads the same field, so its next
    // shells move to the new centre at once.
    PositionToBeBombarded = PlayerMotor::PlayerPos + 125.f * player->GetTransform().Forward();
    // A repeated request starts the delay afresh, and an earlier barrage's stop can no longer cut
    // the new one short.
    CancelInvoke("StartBarrage");
    CancelInvoke("StopBarrage");
    Invoke("StartBarrage", static_cast<float>(BarrageRequestDelay));
    Show(BarrageMarker, true);
    Invoke("BarrageMarkerOff", 1.f);
}

void ArtilleryManager::BarrageMarkerOff() { Show(BarrageMarker, false); }

// A loop still running from an earlier request goes on beside the new one until this stop.
void ArtilleryManager::StartBarrage() {
    if (!IsActiveAndEnabled()) return;
    StartRoutine("MainTimer");
    // The duration counts from the start of the firing, not from the request, and this call is
    // what ends the loop.
    Invoke("StopBarrage", static_cast<float>(BarrageDuration));
}

void ArtilleryManager::StopBarrage() { StopRoutine("MainTimer"); }

// Waits first, so the opening shell falls one interval after the start, and every interval is
// drawn anew. With intervals between 1 and 3, a barrage of 20 drops about ten shells.
Routine ArtilleryManager::MainTimer() {
    for (;;) {
        co_await Wait(Random::Range(MinFireInterval, MaxFireInterval));
        AreaBombardement();
    }
}

// The area is a square of 100 by 100, not a circle, so a shell can land up to about 70.7 from the
// centre, in a corner. With the centre 125 ahead on the level, that leaves about 54 to the spot
// where the player stood.
void ArtilleryManager::AreaBombardement() {
    const Vector3& centre = PositionToBeBombarded;
    const float x = Random::Range(centre.x - 50.f, centre.x + 50.f);
    const float z = Random::Range(centre.z - 50.f, centre.z + 50.f);
    // The height of 0 is only a filler, as ShellImpact takes the height from the ground.
    ShellImpact(Vector3(x, 0.f, z));
}

// Without the battlefield ground nothing falls. The height is the ground's own, in the world.
void ArtilleryManager::ShellImpact(Vector3 position) {
    TerrainModManager* ground = TerrainModManager::Instance;
    const Terrain* main = ground ? ground->TerrainMain.Get() : nullptr;
    if (!main || !ArtilleryShellImpactPrefab) return;
    const float surface = main->Origin().y + ground->GetTerrainHeight(position);
    // The impact is created 10 to 15 below the surface: with ground at 40, its height is between
    // 25 and 30.
    const Vector3 at(position.x, surface - 15.f + Random::Range(0.f, 5.f), position.z);
    // ArtilleryShell refers to the latest impact only; each new one replaces it. The quaternion
    // has w first, so this is no rotation.
    ArtilleryShell = Instantiate(ArtilleryShellImpactPrefab, at, Quaternion(1.f, 0.f, 0.f, 0.f));
}

void ArtilleryManager::Describe(TypeInfo<ArtilleryManager>& t) {
    t.Field("ActiveCannon", &ArtilleryManager::ActiveCannon)
        .Field("CannonType", &ArtilleryManager::CannonType)
        .Field("PlayerMarkPos", &ArtilleryManager::PlayerMarkPos)
        .Field("PlayerMarkPosActive", &ArtilleryManager::PlayerMarkPosActive)
        .Field("MarkPosFIN", &ArtilleryManager::MarkPosFIN)
        .Field("MarkPosRUS", &ArtilleryManager::MarkPosRUS)
        .Field("MarkPosActiveFIN", &ArtilleryManager::MarkPosActiveFIN)
        .Field("MarkPosActiveRUS", &ArtilleryManager::MarkPosActiveRUS)
        .Field("CannonFuseTimeSet", &ArtilleryManager::CannonFuseTimeSet)
        .Field("ArtilleryShellImpactPrefab", &ArtilleryManager::ArtilleryShellImpactPrefab)
        .Field("ArtilleryShell", &ArtilleryManager::ArtilleryShell)
        .Field("PositionToBeBombarded", &ArtilleryManager::PositionToBeBombarded)
        .Field("BarrageRequestDelay", &ArtilleryManager::BarrageRequestDelay)
        .Field("BarrageDuration", &ArtilleryManager::BarrageDuration)
        .Field("MinFireInterval", &ArtilleryManager::MinFireInterval)
        .Field("MaxFireInterval", &ArtilleryManager::MaxFireInterval)
        .Field("BarrageMarker", &ArtilleryManager::BarrageMarker);
    // Invoke and CancelInvoke above use names from this list, such as MarkPosNull and StopBarrage.
    // Rename a method here and the strings in those calls have to change with it.
    t.Method("OperateCannon", &ArtilleryManager::OperateCannon)
        .Method("ExitCannon", &ArtilleryManager::ExitCannon)
        .Method("FireCannonButtonDown", &ArtilleryManager::FireCannonButtonDown)
        .Method("FireCannon", &ArtilleryManager::FireCannon)
        .Method("FireMortar", &ArtilleryManager::FireMortar)
        .Method("MortarReloaded", &ArtilleryManager::MortarReloaded)
        .Method("FireRocket", &ArtilleryManager::FireRocket)
        .Method("RocketReloaded", &ArtilleryManager::RocketReloaded)
        .Method("FireGatlingGun", &ArtilleryManager::FireGatlingGun)
        .Method("SoldiersManMortar", &ArtilleryManager::SoldiersManMortar)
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
        .Method("MarkPosNull", &ArtilleryManager::MarkPosNull)
        .Method("DelayMarkPosNullBarrage", &ArtilleryManager::DelayMarkPosNullBarrage)
        .Method("DelayMarkPosNullFIN", &ArtilleryManager::DelayMarkPosNullFIN)
        .Method("MarkPosNullFIN", &ArtilleryManager::MarkPosNullFIN)
        .Method("DelayMarkPosNullRUS", &ArtilleryManager::DelayMarkPosNullRUS)
        .Method("MarkPosNullRUS", &ArtilleryManager::MarkPosNullRUS)
        .Method("RequestBarrage", &ArtilleryManager::RequestBarrage)
        .Method("BarrageMarkerOff", &ArtilleryManager::BarrageMarkerOff)
        .Method("StartBarrage", &ArtilleryManager::StartBarrage)
        .Method("StopBarrage", &ArtilleryManager::StopBarrage)
        .Method("AreaBombardement", &ArtilleryManager::AreaBombardement);
    // StartRoutine and StopRoutine use these two names, which must likewise stay the same in both
    // places.
    t.Routine("FuseSetTimer", &ArtilleryManager::FuseSetTimer)
        .Routine("MainTimer", &ArtilleryManager::MainTimer);
}

REGISTER_COMPONENT(ArtilleryManager);
