// The ship's batteries: the player's broadside, the reloads he and the AI start, the fire button's
// state and the barrels' elevation.
#include "naval/IroncladControl.h"

#include "artillery/CannonAI.h"
#include "artillery/CannonControl.h"
#include "artillery/Gun42PounderAI.h"
#include "artillery/Gun42PounderControl.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "naval/ShipUI.h"
#include "platform/AudioSource.h"
#include "platform/Show.h"

namespace {

constexpr float FuseTime = 16.f;
// Seconds for the AI's guns; the player's batteries take the ship's ReloadTime instead.
constexpr float AIReloadTime = 15.f, LongAIReloadTime = 60.f;

// Fires at the elevation the barrels already have and plays no sound itself, since CannonsFire
// adds one report for the whole broadside.
template <typename Gun> void FireAll(const std::vector<Ref<Gun>>& guns, int projectile) {
    for (const Ref<Gun>& gun : guns)
        if (gun) {
            gun->ProjectileType = projectile;
            gun->FireShot(FuseTime);
        }
}

// Pitch about the barrel's own x axis from the factor: -6 degrees at 0, +2 at 1; yaw and roll kept.
template <typename Gun> void Elevate(const std::vector<Ref<Gun>>& guns, float factor) {
    // The angle is absolute, so repeating a call does not add up. Each 0.25 of the factor is 2
    // degrees: 0.5 gives -2 and 0.75 gives 0. The factor is not clamped here, so values outside 0
    // to 1 go past the two ends.
    const float angle = (2.f * factor - 1.5f) * 4.f;
    for (const Ref<Gun>& gun : guns) {
        if (!gun || !gun->BarrelObject) continue;
        Transform& barrel = gun->BarrelObject->GetTransform();
        const Vector3 e = barrel.LocalEulerAngles();
        barrel.SetLocalEulerAngles({angle, e.y, e.z});
    }
}

// The wired brain is preferred, then one on the gun's own object; with neither, the gun fires
// without its report.
AudioSource* GunAudio(CannonControl& gun) {
    CannonAI* brain = gun.FromCannonAI ? gun.FromCannonAI.Get() : gun.GetComponent<CannonAI>();
    return brain ? brain->CannonAudioSource.Get() : nullptr;
}

AudioSource* GunAudio(Gun42PounderControl& gun) {
    Gun42PounderAI* brain = gun.FromGun42PounderAI ? gun.FromGun42PounderAI.Get() : gun.GetComponent<Gun42PounderAI>();
    return brain ? brain->CannonAudioSource.Get() : nullptr;
}

// The AI's volley: each gun in list order takes the projectile, the side's elevation and fires with
// its own report.
template <typename Gun, typename Setter>
void Volley(const std::vector<Ref<Gun>>& guns, int projectile, float factor, Setter&& elevate) {
    // The setter raises the whole side, both gun kinds, on each pass; that is harmless because the
    // angle is absolute. An empty list never calls it, so its side then keeps its old elevation.
    for (const Ref<Gun>& gun : guns) {
        if (!gun) continue;
        gun->ProjectileType = projectile;
        elevate(factor);
        gun->FireShot(FuseTime);
        if (AudioSource* audio = GunAudio(*gun); audio && SoundClips::Instance) audio->PlayOneShot(SoundClips::Instance->CannonFire);
    }
}

} // namespace

// Fires the side picked in ActiveCannonSide: 0 front, 1 left, 2 right, the same numbers
// CannonsVolley takes. The ready flags are not tested here; CannonsReloadUpdate hides the button
// while that side reloads.
void IroncladControl::CannonsFire() {
    switch (ActiveCannonSide) {
    case 0:
        FireAll(CannonsFront, 2);
        FireAll(Gun42PoundersFront, 2);
        if (PlayerSailing) CannonsFrontStartReload();
        break;
    case 1:
        FireAll(CannonsLeft, 2);
        FireAll(Gun42PoundersLeft, 2);
        if (PlayerSailing) CannonsLeftStartReload();
        break;
    case 2:
        FireAll(CannonsRight, 2);
        FireAll(Gun42PoundersRight, 2);
        if (PlayerSailing) CannonsRightStartReload();
        break;
    // An unknown side leaves before the sound, so no report is heard without a shot.
    default: return;
    }
    if (SoundSources2D::Instance && SoundClips::Instance) SoundSources2D::Instance->PlaySound(SoundClips::Instance->CannonFire, 0.8f, 1.f);
}

// The flag drops at once and the timer raises it again after ReloadTime. Each side has its own
// flag and timer, so the player can turn to another battery while this one loads.
void IroncladControl::CannonsFrontStartReload() {
    CannonsFrontReady = false;
    Invoke("CannonsFrontReloaded", ReloadTime);
}

void IroncladControl::CannonsLeftStartReload() {
    CannonsLeftReady = false;
    Invoke("CannonsLeftReloaded", ReloadTime);
}

void IroncladControl::CannonsRightStartReload() {
    CannonsRightReady = false;
    Invoke("CannonsRightReloaded", ReloadTime);
}

// The AI's reload takes 15 s whatever the ship's ReloadTime, but it clears the same ready flags
// the player's button reads.
void IroncladControl::CannonsFrontStartReloadAI() {
    CannonsFrontReady = false;
    Invoke("CannonsFrontReloadedAI", AIReloadTime);
}

void IroncladControl::CannonsLeftStartReloadAI() {
    CannonsLeftReady = false;
    Invoke("CannonsLeftReloadedAI", AIReloadTime);
}

void IroncladControl::CannonsRightStartReloadAI() {
    CannonsRightReady = false;
    Invoke("CannonsRightReloadedAI", AIReloadTime);
}

// A 60 s pause for the front guns, started by SpawnMarinesChance when a ship lands its men. It
// ends in the same method as the 15 s reload.
void IroncladControl::CannonsFrontStartReloadLongAI() {
    CannonsFrontReady = false;
    Invoke("CannonsFrontReloadedAI", LongAIReloadTime);
}

void IroncladControl::CannonsFrontReloaded() { CannonsFrontReady = true; }
void IroncladControl::CannonsLeftReloaded() { CannonsLeftReady = true; }
void IroncladControl::CannonsRightReloaded() { CannonsRightReady = true; }
// The AI's three do the same as the player's three above; the separate names let each kind of
// reload invoke its own method.
void IroncladControl::CannonsFrontReloadedAI() { CannonsFrontReady = true; }
void IroncladControl::CannonsLeftReloadedAI() { CannonsLeftReady = true; }
void IroncladControl::CannonsRightReloadedAI() { CannonsRightReady = true; }

// MainTimer calls this once a second while the player sails, so the button can follow a finished
// reload up to a second late. A side outside 0 to 2 leaves the button as it was.
void IroncladControl::CannonsReloadUpdate() {
    ShipUI* ui = ShipUI::Instance;
    if (!ui) return;
    switch (ActiveCannonSide) {
    case 0: Show(ui->CannonFireButton, CannonsFrontReady); break;
    case 1: Show(ui->CannonFireButton, CannonsLeftReady); break;
    case 2: Show(ui->CannonFireButton, CannonsRightReady); break;
    default: break;
    }
}

void IroncladControl::CannonsSetElevation(float ElevationFactor) {
    Elevate(CannonsFront, ElevationFactor);
    Elevate(CannonsLeft, ElevationFactor);
    Elevate(CannonsRight, ElevationFactor);
    Elevate(Gun42PoundersFront, ElevationFactor);
    Elevate(Gun42PoundersLeft, ElevationFactor);
    Elevate(Gun42PoundersRight, ElevationFactor);
}

// The setters for one side let a volley aim its battery while the barrels of the other two stay
// where they are.
void IroncladControl::CannonsFrontSetElevation(float ElevationFactor) {
    Elevate(CannonsFront, ElevationFactor);
    Elevate(Gun42PoundersFront, ElevationFactor);
}

void IroncladControl::CannonsLeftSetElevation(float ElevationFactor) {
    Elevate(CannonsLeft, ElevationFactor);
    Elevate(Gun42PoundersLeft, ElevationFactor);
}

void IroncladControl::CannonsRightSetElevation(float ElevationFactor) {
    Elevate(CannonsRight, ElevationFactor);
    Elevate(Gun42PoundersRight, ElevationFactor);
}

// Unlike CannonsFire, the caller names the side, projectile and elevation, and each gun sounds its
// own report. The reload starts even if the side has no guns.
void IroncladControl::CannonsVolley(int side, int projectile, float ElevationFactor) {
    switch (side) {
    case 0:
        // The cannons fire first, then the 42-pounders; the setter handed over already moves both
        // lists, so the two kinds shoot at one elevation.
        Volley(CannonsFront, projectile, ElevationFactor, [this](float e) { CannonsFrontSetElevation(e); });
        Volley(Gun42PoundersFront, projectile, ElevationFactor, [this](float e) { CannonsFrontSetElevation(e); });
        CannonsFrontReady = false;
        CannonsFrontStartReloadAI();
        break;
    case 1:
        Volley(CannonsLeft, projectile, ElevationFactor, [this](float e) { CannonsLeftSetElevation(e); });
        Volley(Gun42PoundersLeft, projectile, ElevationFactor, [this](float e) { CannonsLeftSetElevation(e); });
        CannonsLeftReady = false;
        CannonsLeftStartReloadAI();
        break;
    case 2:
        Volley(CannonsRight, projectile, ElevationFactor, [this](float e) { CannonsRightSetElevation(e); });
        Volley(Gun42PoundersRight, projectile, ElevationFactor, [this](float e) { CannonsRightSetElevation(e); });
        CannonsRightReady = false;
        CannonsRightStartReloadAI();
        break;
    default: break;
    }
}
