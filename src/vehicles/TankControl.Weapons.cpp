// The vehicle's weapons: the gun, the machine gun firing from the gun barrel, the flame thrower,
// the pickup's rocket pod and the AI's salvo of the rocket rack.
#include <algorithm>

#include "artillery/CannonProjectile.h"
#include "artillery/GatlingGunControl.h"
#include "frame/SoundClips.h"
#include "infantry/MusketProjectile.h"
#include "platform/AudioSource.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "vehicles/Bm13Control.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"

namespace {

// Shells and machine gun bullets both start this far along the barrel's forward axis, so it
// applies to the turret or hull fallback of Muzzle as well.
constexpr float MuzzleAhead = 3.f;             // metres ahead of the barrel
// Seconds between bullets while the trigger is held, so four a second.
constexpr float MGInterval = 0.25f;
constexpr float RackLaunchInterval = 0.5f;
// Counted from the salvo's start, not from its last rocket. At 0.5 s apart the 20th rocket leaves
// at 9.5 s, still inside; a 21st would fall due at 10 s, together with the end.
constexpr float RackSalvoLength = 10.f;
constexpr float RackMinRangeSqr = 3600.f;      // 60 m
constexpr float FlamesBurnSeconds = 8.f;       // a burning patch's particles run this long, then it goes

// The barrel the shells leave, or the turret, or the vehicle itself.
const Transform& Muzzle(const TankControl& tank) {
    if (const TankMotor* motor = tank.RefTankMotor.Get()) {
        if (motor->GunBarrel) return motor->GunBarrel->GetTransform();
        if (motor->Turret) return motor->Turret->GetTransform();
    }
    return tank.GetTransform();
}

// The projectile is pushed along its own forward axis, which is the barrel's because it was
// spawned with the barrel's rotation. One without a Rigidbody gets no push.
void Push(Object& projectile, float force) {
    if (auto* body = projectile.GetComponent<Rigidbody>()) body->AddForce(projectile.GetTransform().Forward() * force);
}

void PlayOnce(const Ref<AudioSource>& source, const ClipRef& clip) {
    if (source && clip) source->PlayOneShot(clip);
}

} // namespace

// A seat counts as manned only while its entry exists and holds a soldier; a pickup short of two
// entries has its missing seats empty.
bool TankControl::AGunnerSits() const {
    for (size_t seat = 0; seat < 2 && seat < Soldiers.size(); ++seat)
        if (Soldiers[seat]) return true;
    return false;
}

// Fires one round of the main weapon if every check passes. The checks that can refuse a shot come
// before ReadyToFire is cleared, so an unmanned mount or an absent shell template does not start a
// reload.
void TankControl::FireShot() {
    if (Destroyed) return;
    if (BM13RocketArtillery && !PickupS5UB16) return;          // the rack fires by its own operations
    // The pod has its own path: it neither reads nor clears ReadyToFire, and for an AI vehicle
    // nothing is fired from here.
    if (PickupS5UB16) {
        if (DrivenByPlayer()) PickupS5U16RocketsFire();
        return;
    }
    const bool playerShot = DrivenByPlayer();
    // The AI lays the gun before the reload check, so the elevation follows the target on calls
    // that come while the gun is still loading.
    if (!playerShot && RefTankAI) RefTankAI->SetGunElevationToTarget();
    if (!ReadyToFire) return;
    if (PickupZU23 && !AGunnerSits()) return;
    if (!ShellProjectile) return;

    ReadyToFire = false;
    Invoke("CannonReadyToFire", CannonReloadTime);
    const Transform& barrel = Muzzle(*this);
    Object* shell = Instantiate(ShellProjectile, barrel.Position() + barrel.Forward() * MuzzleAhead, barrel.Rotation());
    if (!shell) return;
    Projectile = ObjectRef(shell);
    auto* projectile = shell->GetComponent<CannonProjectile>();
    if (projectile) projectile->ProjectileType = ProjectileType;
    // The force is drawn anew for each round, so two shots at the same elevation do not land on
    // quite the same spot.
    if (ProjectileType == 2) Push(*shell, Random::Range(43000.f, 44000.f));
    else if (ProjectileType == 1) Push(*shell, Random::Range(54000.f, 55000.f));
    if (playerShot && projectile) {
        projectile->ShotByPlayer = true;
        projectile->UnitWhichFired = ObjectRef(&GetObject());
    }
    if (const SoundClips* clips = SoundClips::Instance)
        PlayOnce(TankCannonSource, PickupZU23 ? clips->Bofors40mmFire : clips->CannonFire);
    // With a 3 s reload and a 5 s hide, the flash can still be on at the next shot; switching it
    // off first makes it start afresh.
    Show(CannonParticles, false);
    Show(CannonParticles, true);
    Invoke("CannonParticlesOff", 5.f);
}

void TankControl::CannonReadyToFire() { ReadyToFire = true; }

void TankControl::CannonParticlesOff() { Show(CannonParticles, false); }

// Fires one bullet with no rate check of its own; the pace comes from the caller, such as MGTimer.
void TankControl::FireMG() {
    if (Destroyed || !MGProjectile) return;
    const Transform& barrel = Muzzle(*this);
    Object* bullet = Instantiate(MGProjectile, barrel.Position() + barrel.Forward() * MuzzleAhead, barrel.Rotation());
    if (!bullet) return;
    Projectile = ObjectRef(bullet);
    Push(*bullet, Random::Range(54000.f, 55000.f));
    if (DrivenByPlayer())
        if (auto* musket = bullet->GetComponent<MusketProjectile>()) {
            musket->ShotByPlayer = true;
            musket->ProjectileFiredAmmoPoolPlayer();
        }
    if (const SoundClips* clips = SoundClips::Instance) PlayOnce(TankCannonSource, clips->MusketSpringfieldFire);
    if (RefTankAI && RefTankAI->RefGatlingGunControl) {
        Show(RefTankAI->RefGatlingGunControl->FireParticles, true);
        Show(RefTankAI->RefGatlingGunControl->SmokeParticles, true);
        // Just under MGInterval, so in a held burst the flash goes dark before the next bullet
        // lights it again.
        Invoke("MachineGunParticlesOFF", 0.24f);
    }
}

void TankControl::MachineGunParticlesOFF() {
    if (!RefTankAI || !RefTankAI->RefGatlingGunControl) return;
    Show(RefTankAI->RefGatlingGunControl->FireParticles, false);
    Show(RefTankAI->RefGatlingGunControl->SmokeParticles, false);
}

// The flag keeps a repeated press from starting another burst. The first bullet leaves at once and
// MGTimer waits before each of its own, giving shots at 0, 0.25 and 0.5 s.
void TankControl::MachineGunButtonDownClick() {
    if (MachineGunFiring) return;
    MachineGunFiring = true;
    FireMG();
    StartRoutine("MGTimer");
}

void TankControl::MachineGunButtonUpClick() {
    MachineGunFiring = false;
    StopRoutine("MGTimer");
}

Routine TankControl::MGTimer() {
    for (;;) {
        co_await Wait(MGInterval);
        FireMG();
    }
}

// One call gives a burst of 3 to 6 s. The damage collider is switched on here because
// FlameColTimer waits half a second before its first pulse.
void TankControl::FireFlameThrower() {
    Show(CannonParticles, true);
    Invoke("FlameThrowerOff", Random::Range(3.f, 6.f));
    RestartRoutine("FlameColTimer");
    FlameDmgColOn();
    FlameThrowerFiring = true;
    if (const SoundClips* clips = SoundClips::Instance) PlayOnce(TankCannonSource, clips->Flames);
}

// Runs until FlameThrowerOff stops it. Each half second brings one damage pulse and one or two
// burning patches, on average three patches a second.
Routine TankControl::FlameColTimer() {
    for (;;) {
        co_await Wait(0.5f);
        FlameDmgColOn();
        SpawnFlamesOnGround();
        if (Random::Value() < 0.5f) SpawnFlamesOnGround();
    }
}

void TankControl::FlameDmgColOn() {
    if (!RefTankAI) return;
    Show(RefTankAI->FlameTankFlameCol, true);
    // Shorter than the 0.5 s pulse, so the collider is off for about 0.1 s and each pulse switches
    // it on anew.
    Invoke("FlameDmgColOff", 0.4f);
}

void TankControl::FlameDmgColOff() {
    if (RefTankAI) Show(RefTankAI->FlameTankFlameCol, false);
}

void TankControl::SpawnFlamesOnGround() {
    if (!FlamesOnGroundPrefab) return;
    const Transform& barrel = Muzzle(*this);
    const Vector3 at = barrel.Position() + barrel.Right() * Random::Range(-0.75f, 0.75f) + barrel.Forward() * 4.f;
    Object* patch = Instantiate(FlamesOnGroundPrefab, at, barrel.Rotation());
    if (!patch) return;
    FlamesOnGround = ObjectRef(patch);
    Push(*patch, static_cast<float>(Random::Range(500, 2400)));
    Destroy(patch, FlamesBurnSeconds);
}

void TankControl::FlameThrowerOff() {
    Show(CannonParticles, false);
    FlameThrowerFiring = false;
    StopRoutine("FlameColTimer");
    // The flame clip was started as a one-shot with no tie to the burst's random length, so it has
    // to be cut here.
    if (TankCannonSource) TankCannonSource->Stop();
}

// Starts a salvo for the AI only when the rack is idle and loaded and the target is more than 60 m
// away. All launches are scheduled at once: three rockets on the ramp go at 0, 0.5 and 1 s.
void TankControl::BM13RocketsFire() {
    Bm13Control* rack = RefBm13Control.Get();
    TankAI* ai = RefTankAI.Get();
    if (!rack || !ai || rack->Reloading || rack->Firing) return;
    if (!ai->TargetMain) return;
    const Vector3 offset = ai->TargetMain->GetTransform().Position() - GetTransform().Position();
    if (glm::dot(offset, offset) <= RackMinRangeSqr) return;
    ai->SetGunElevationToTarget();
    Invoke("BM13FireEnded", RackSalvoLength);
    rocketfiretime = 0.f;
    for (int i = 0; i < rack->RocketsOnRamp; ++i) {
        Invoke("Bm13RocketLaunch", rocketfiretime);
        rocketfiretime += RackLaunchInterval;
    }
}

void TankControl::Bm13RocketLaunch() {
    if (RefBm13Control) RefBm13Control->RocketFireCycle();
}

// The salvo ends by time alone; nothing here counts the rockets that left.
void TankControl::BM13FireEnded() {
    if (!RefBm13Control) return;
    RefBm13Control->Firing = false;
    RefBm13Control->ReloadRockets();
}

// Seven rockets, 0.3 s apart: the first at 0 s, the last at 1.8 s.
void TankControl::PickupS5U16RocketsFire() {
    for (int i = 0; i < 7; ++i) Invoke("FireS5U16Rocket", 0.3f * static_cast<float>(i));
}

// Position and heading are read at each launch, so the ripple follows a turning vehicle. The pitch
// is a fixed 20 degrees and ignores the slope the vehicle stands on.
void TankControl::FireS5U16Rocket() {
    if (!S5RocketPrefab || !S5RocketPos) return;
    const float yaw = GetTransform().EulerAngles().y;
    Object* rocket = Instantiate(S5RocketPrefab, S5RocketPos->GetTransform().Position(), Math::Euler({-20.f, yaw, 0.f}));
    if (rocket) S5Rocket = ObjectRef(rocket);
}

// Schedules only the lowering of S5U16RocketCoolingDown; the flag is not raised here.
void TankControl::S5RocketsStartCooldown() { Invoke("S5RocketsReady", S5U16CooldownTime); }

void TankControl::S5RocketsReady() { S5U16RocketCoolingDown = false; }
