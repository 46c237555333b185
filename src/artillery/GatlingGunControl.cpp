#include "artillery/GatlingGunControl.h"

#include "artillery/GatlingGunAI.h"
#include "frame/SoundClips.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"

namespace {
constexpr float FireInterval = 0.25f;
constexpr float BulletPush = 2000.f;
constexpr int SideOneBulletLayer = 17, SideTwoBulletLayer = 18;

AudioSource* GunSound(const GatlingGunControl& gun) {
    return gun.RefGatlingGunAI ? gun.RefGatlingGunAI->GatlingAudioSource.Get() : nullptr;
}

void SetLever(const ObjectRef& hammer, float roll) {
    if (hammer) hammer->GetTransform().SetLocalEulerAngles({0.f, -90.f, roll});
}
} // namespace

void GatlingGunControl::OpenFire() {
    Show(SmokeParticles, true);
    Show(FireParticles, true);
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

void GatlingGunControl::Describe(TypeInfo<GatlingGunControl>& t) {
    using G = GatlingGunControl;
    t.Field("RefGatlingGunAI", &G::RefGatlingGunAI)
        .Field("Faction", &G::Faction)
        .Field("CrewGunner", &G::CrewGunner)
        .Field("CrewArtillerist", &G::CrewArtillerist)
        .Field("CrewPosArtillerist", &G::CrewPosArtillerist)
        .Field("CrewPosGunner", &G::CrewPosGunner)
        .Field("BarrelObject", &G::BarrelObject)
        .Field("PlayerOperating", &G::PlayerOperating)
        .Field("PlayerMoving", &G::PlayerMoving)
        .Field("ProjectilePrefab", &G::ProjectilePrefab)
        .Field("Projectile", &G::Projectile)
        .Field("FireParticles", &G::FireParticles)
        .Field("SmokeParticles", &G::SmokeParticles)
        .Field("Hammer", &G::Hammer);
    t.Method("OpenFire", &G::OpenFire)
        .Method("HoldFire", &G::HoldFire)
        .Method("FireGatlingGunProjectile", &G::FireGatlingGunProjectile);
    t.Routine("FireTimer", &G::FireTimer);
}

REGISTER_COMPONENT(GatlingGunControl);
