/*
 * Runs one machine gun frame by frame: a stick-driven lay for the player, a carry, or a timed
 * sensor pulse for the crew, with the first flag that holds deciding. The target, the sensor
 * switch and the audio source sit in the gunner's brain, and the barrel just reads its TargetMain.
 * Firing runs beside these modes, as a repeating routine that OpenFire starts and HoldFire stops.
 * Each shot shakes the gun first and then launches a bullet along wherever the barrel points.
 */
#include "artillery/GatlingGunControl.h"

#include "artillery/GatlingGunAI.h"
#include "artillery/GunCarry.h"
#include "frame/RotatorGeneric.h"
#include "frame/SoundClips.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"

namespace {
constexpr float FireInterval = 0.25f;
constexpr float BulletPush = 2000.f;
constexpr int SideOneBulletLayer = 17, SideTwoBulletLayer = 18;
constexpr float SwingRate = 20.f, PitchRate = 20.f;        // degrees per second of full stick
constexpr float CarriageRate = 4.f, SkiCarriageRate = 8.f;
constexpr float SwingLeft = 165.f, SwingRight = 195.f;     // the barrel's free swing about 180
constexpr float PitchFree = 10.f;                          // degrees either side of level
constexpr int PulseFrames = 90, SensorOnFrames = 2;

// A gun without a brain has no sound source, so callers must accept null and stay silent.
AudioSource* GunSound(const GatlingGunControl& gun) {
    return gun.RefGatlingGunAI ? gun.RefGatlingGunAI->GatlingAudioSource.Get() : nullptr;
}

void SetLever(const ObjectRef& hammer, float roll) {
    if (hammer) hammer->GetTransform().SetLocalEulerAngles({0.f, -90.f, roll});
}

// Speed carries the turning direction in its sign. Stopping leaves the last speed in place, and a
// missing wheel is passed over.
void Wheels(const GatlingGunControl& gun, bool on, float speed) {
    for (RotatorGeneric* wheel : {gun.RefRotatorGenericWheelL.Get(), gun.RefRotatorGenericWheelR.Get()}) {
        if (!wheel) continue;
        wheel->RotationOn = on;
        if (on) wheel->Speed = speed;
    }
}

} // namespace

void GatlingGunControl::OnFrame() {
    if (PlayerOperating) Lay();
    else if (PlayerMoving) Push();
    else if (CrewGunner || Turret) Pulse();
}

void GatlingGunControl::Lay() {
    const float h = PlayerMotor::h, v = PlayerMotor::v;
    if (BarrelHorizAimObject) {
        const float heading = BarrelHorizAimObject->GetTransform().LocalEulerAngles().y;
        // At a stop the stick can still bring the barrel back towards 180, but pushing further out
        // turns the carriage instead. At heading 165, h = 0.5 swings the barrel into the free
        // range, while h = -0.5 turns the whole gun and leaves the local heading at 165.
        if (heading > SwingLeft && heading < SwingRight) BarrelHorizontalUpdate();
        else if (heading <= SwingLeft) h > 0.f ? BarrelHorizontalUpdate() : GunHorizontalUpdate();
        else h < 0.f ? BarrelHorizontalUpdate() : GunHorizontalUpdate();
    }
    if (BarrelObject) {
        const float pitch = BarrelObject->GetTransform().LocalEulerAngles().x;
        // Angles are read as 0 to 360, so 10 degrees below zero shows as 350. Outside the free
        // range only movement back to level passes: at 352 both directions work, at 349 only v >
        // 0, which raises the angle towards 360, and at 12 only v < 0.
        const bool free = pitch < PitchFree || pitch > 360.f - PitchFree;
        const bool up = pitch > 180.f && pitch <= 360.f - PitchFree;
        const bool down = pitch >= PitchFree && pitch <= 180.f;
        if (free || (up && v > 0.f) || (down && v < 0.f)) BarrelVerticalUpdate();
    }
}

// The gun rides 2 m ahead of him, facing his way.
void GatlingGunControl::Push() {
    gun_carry::RideAhead(GetObject());
}

// Two frames of sensor in every ninety; on a vehicle the barrel follows the target every fourth.
void GatlingGunControl::Pulse() {
    GatlingGunAI* ai = RefGatlingGunAI.Get();
    if (!ai) return;
    // The pulse that switched the sensor on set the counter to 0, so it goes off when the count
    // reaches 2. This runs even if the player has begun to drive since.
    if (++FrameCounter == SensorOnFrames) ai->DetectionColiderOff();
    if (FrameCounter > PulseFrames - 1) {
        FrameCounter = 0;
        if (!PlayerDrivesTheVehicle()) {
            ai->DetectionColiderOn();
            LookAtTarget();
        }
    }
    // A ground gun turns its barrel just once in ninety frames, at the pulse above; a mounted one
    // also corrects at counts 4, 8 and so on up to 88, which keeps it on target while the vehicle
    // moves.
    if (MountedOnVehicle && !PlayerDrivesTheVehicle() && FrameCounter % 4 == 0) LookAtTarget();
}

// The driver is found through the brain's tank and that tank's motor; if any link is missing the
// answer is false and the crew keeps the gun.
bool GatlingGunControl::PlayerDrivesTheVehicle() const {
    if (!MountedOnVehicle) return false;
    const GatlingGunAI* ai = RefGatlingGunAI.Get();
    const TankControl* tank = ai ? ai->RefTankControl.Get() : nullptr;
    const TankMotor* motor = tank ? tank->RefTankMotor.Get() : nullptr;
    return motor && motor->PlayerDriving;
}

// A target that is gone is not aimed at; the barrel keeps its angles.
void GatlingGunControl::LookAtTarget() {
    const GatlingGunAI* ai = RefGatlingGunAI.Get();
    const Object* target = ai ? ai->TargetMain.Get() : nullptr;
    if (!target || !BarrelObject) return;
    Transform& barrel = BarrelObject->GetTransform();
    const Vector3 d = target->GetTransform().Position() - barrel.Position();
    // Normalising a zero-length vector would give no usable direction, so a target at the barrel's
    // own position leaves the rotation alone.
    if (glm::length(d) < 1e-4f) return;
    barrel.SetRotation(Math::LookRotation(glm::normalize(d)));
}

void GatlingGunControl::OpenFire() {
    Show(SmokeParticles, true);
    Show(FireParticles, true);
    // The routine waits before its first shot, so flash and sound start 0.25 s ahead of the first
    // bullet.
    StartRoutine("FireTimer");
    if (AudioSource* sound = GunSound(*this)) sound->Play();
    SetLever(Hammer, 60.f);
}

void GatlingGunControl::HoldFire() {
    Show(SmokeParticles, false);
    Show(FireParticles, false);
    StopRoutine("FireTimer");
    if (AudioSource* sound = GunSound(*this)) sound->Stop();
    SetLever(Hammer, 90.f);
}

Routine GatlingGunControl::FireTimer() {
    for (;;) {
        co_await Wait(FireInterval);
        FireGatlingGunProjectile();
    }
}

void GatlingGunControl::FireGatlingGunProjectile() {
    // Shaken before the barrel is read, so the bullet leaves along the new angle; it happens even
    // when there is no bullet template.
    Recoil();
    if (!BarrelObject || !ProjectilePrefab) return;
    AudioSource* sound = GunSound(*this);
    if (sound && sound->GetObject().ActiveInHierarchy() && SoundClips::Instance && SoundClips::Instance->Maxim4xBurst) {
        sound->Pitch = Random::Range(0.98f, 1.f);
        sound->PlayOneShot(SoundClips::Instance->Maxim4xBurst);
    }
    const Transform& barrel = BarrelObject->GetTransform();
    Object* bullet = Instantiate(ProjectilePrefab, barrel.Position() + barrel.Forward(), barrel.Rotation());
    Projectile = bullet;
    if (!bullet) return;
    if (auto* body = bullet->GetComponent<Rigidbody>()) body->AddForce(bullet->GetTransform().Forward() * BulletPush);
    bullet->GetTransform().SetParent(nullptr);
    bullet->SetLayer(Faction == 1 ? SideOneBulletLayer : SideTwoBulletLayer);
}

// The gun shakes a little at each shot: the top in heading, the barrel in pitch.
void GatlingGunControl::Recoil() {
    const float dt = Time::DeltaTime();
    if (BarrelHorizAimObject) {
        Transform& top = BarrelHorizAimObject->GetTransform();
        const Vector3 a = top.EulerAngles();
        top.SetEulerAngles({a.x, a.y + Random::Range(-0.5f, 0.5f) * dt * 10.f, 0.f});
    }
    if (BarrelObject) {
        Transform& barrel = BarrelObject->GetTransform();
        const Vector3 a = barrel.EulerAngles();
        // The range is lopsided, so the angle falls on average: in a frame of 0.02 s the change
        // lies between -0.4 and 0.2 degrees, about -0.1 a shot. Roll is set back to 0 as well.
        barrel.SetEulerAngles({a.x + Random::Range(-1.f, 0.5f) * dt * 20.f, a.y, 0.f});
    }
}

// The whole gun turns; a towed carriage's wheels turn with it.
void GatlingGunControl::GunHorizontalUpdate() {
    const float h = PlayerMotor::h;
    const Vector3 a = GetTransform().EulerAngles();
    const float rate = SkiType ? SkiCarriageRate : CarriageRate;
    // Full stick for a 0.02 s frame turns a wheeled gun 0.08 degrees and one on skis 0.16.
    gun_carry::Place(GetObject(), GetTransform().Position(), Math::Euler({a.x, a.y + h * Time::DeltaTime() * rate, 0.f}));
    if (!SkiType) Wheels(*this, true, h);
}

void GatlingGunControl::BarrelHorizontalUpdate() {
    if (BarrelHorizAimObject) {
        Transform& top = BarrelHorizAimObject->GetTransform();
        const Vector3 a = top.LocalEulerAngles();
        top.SetLocalEulerAngles({a.x, a.y + PlayerMotor::h * Time::DeltaTime() * SwingRate, 0.f});
    }
    // The carriage stands still while the barrel swings, so wheels set going by an earlier
    // carriage turn are stopped here.
    if (!SkiType) Wheels(*this, false, 0.f);
}

// Keeps no limits itself: Lay checks beforehand whether the stick may move the barrel.
void GatlingGunControl::BarrelVerticalUpdate() {
    if (!BarrelObject) return;
    Transform& barrel = BarrelObject->GetTransform();
    const Vector3 a = barrel.EulerAngles();
    barrel.SetEulerAngles({a.x + PlayerMotor::v * Time::DeltaTime() * PitchRate, a.y, 0.f});
}

void GatlingGunControl::SetColliderOff() {
    if (GatlingGunAI* ai = RefGatlingGunAI.Get()) ai->DetectionColiderOff();
}

void GatlingGunControl::Describe(TypeInfo<GatlingGunControl>& t) {
    using G = GatlingGunControl;
    t.Field("RefGatlingGunAI", &G::RefGatlingGunAI)
        .Field("PlayerOperating", &G::PlayerOperating)
        .Field("PlayerMoving", &G::PlayerMoving)
        .Field("PlayerReloaded", &G::PlayerReloaded)
        .Field("Ammunition", &G::Ammunition)
        .Field("BarrelObject", &G::BarrelObject)
        .Field("BarrelHorizAimObject", &G::BarrelHorizAimObject)
        .Field("SkiType", &G::SkiType)
        .Field("BasicType", &G::BasicType)
        .Field("Faction", &G::Faction)
        .Field("Opmode", &G::Opmode)
        .Field("Destroyed", &G::Destroyed)
        .Field("ProjectilePrefab", &G::ProjectilePrefab)
        .Field("Projectile", &G::Projectile)
        .Field("SmokeParticles", &G::SmokeParticles)
        .Field("FireParticles", &G::FireParticles)
        .Field("RefRotatorGenericBarrels", &G::RefRotatorGenericBarrels)
        .Field("RefRotatorGenericHandle", &G::RefRotatorGenericHandle)
        .Field("RefRotatorGenericWheelL", &G::RefRotatorGenericWheelL)
        .Field("RefRotatorGenericWheelR", &G::RefRotatorGenericWheelR)
        .Field("Hammer", &G::Hammer)
        .Field("CrewPosArtillerist", &G::CrewPosArtillerist)
        .Field("CrewPosGunner", &G::CrewPosGunner)
        .Field("CrewArtillerist", &G::CrewArtillerist)
        .Field("CrewGunner", &G::CrewGunner)
        .Field("FrameCounter", &G::FrameCounter)
        .Field("MountedOnVehicle", &G::MountedOnVehicle)
        .Field("MountedOnTurretInVehicle", &G::MountedOnTurretInVehicle)
        .Field("RearGunInTurret", &G::RearGunInTurret)
        .Field("Turret", &G::Turret);
    t.Method("OpenFire", &G::OpenFire)
        .Method("HoldFire", &G::HoldFire)
        .Method("FireGatlingGunProjectile", &G::FireGatlingGunProjectile)
        .Method("Recoil", &G::Recoil)
        .Method("GunHorizontalUpdate", &G::GunHorizontalUpdate)
        .Method("BarrelHorizontalUpdate", &G::BarrelHorizontalUpdate)
        .Method("BarrelVerticalUpdate", &G::BarrelVerticalUpdate)
        .Method("SetColliderOff", &G::SetColliderOff);
    // FireTimer is started and stopped by this name, so the string must match the ones in OpenFire
    // and HoldFire.
    t.Routine("FireTimer", &G::FireTimer);
}

REGISTER_COMPONENT(GatlingGunControl);
