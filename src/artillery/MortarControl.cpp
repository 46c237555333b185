#include "artillery/MortarControl.h"

#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"

namespace {
constexpr float BombAhead = 6.f;               // metres ahead of the barrel: a mortar without a crew brain
} // namespace

// The bomb leaves along the barrel with one push; the crew's target hand-over comes with its brain.
void MortarControl::FireMortar() {
    if (!Barrel || !MortarProjectilePrefab) return;
    const Transform& barrel = Barrel->GetTransform();
    Object* bomb = Instantiate(MortarProjectilePrefab, barrel.Position() + barrel.Forward() * BombAhead, barrel.Rotation());
    MortarRound = bomb;
    if (bomb)
        if (auto* body = bomb->GetComponent<Rigidbody>())
            body->AddForce(bomb->GetTransform().Forward() * (CoehornMortar ? Random::Range(15000.f, 16000.f) : Random::Range(54000.f, 56000.f)));
    // ... the bomb is marked the player's once the mortar bomb is built.
    if (!CoehornMortar && MortarAudioSource) MortarAudioSource->Play();
    for (const ObjectRef* effect : {&ChargeExplosionParticles, &ChargeExplosionForwardParticles, &ChargeSmokeLingerParticles,
                                    &ChargeFireParticles})
        Show(*effect, true);
    Invoke("SmokeLingerParticlesDisable", 6.f);
    Invoke("ParticlesDisable", 1.5f);
    Invoke("ChargeFireParticlesDisable", 4.f);
}

void MortarControl::ParticlesDisable() {
    Show(ChargeExplosionParticles, false);
    Show(ChargeExplosionForwardParticles, false);
}

void MortarControl::SmokeLingerParticlesDisable() { Show(ChargeSmokeLingerParticles, false); }

void MortarControl::ChargeFireParticlesDisable() { Show(ChargeFireParticles, false); }

void MortarControl::Describe(TypeInfo<MortarControl>& t) {
    using M = MortarControl;
    t.Field("Faction", &M::Faction)
        .Field("CoehornMortar", &M::CoehornMortar)
        .Field("PlayerOperating", &M::PlayerOperating)
        .Field("Barrel", &M::Barrel)
        .Field("MortarProjectilePrefab", &M::MortarProjectilePrefab)
        .Field("MortarRound", &M::MortarRound)
        .Field("CrewPosArtillerist", &M::CrewPosArtillerist)
        .Field("CrewPosGunner", &M::CrewPosGunner)
        .Field("CrewGunner", &M::CrewGunner)
        .Field("CrewArtillerist", &M::CrewArtillerist)
        .Field("ChargeExplosionParticles", &M::ChargeExplosionParticles)
        .Field("ChargeExplosionForwardParticles", &M::ChargeExplosionForwardParticles)
        .Field("ChargeSmokeLingerParticles", &M::ChargeSmokeLingerParticles)
        .Field("ChargeFireParticles", &M::ChargeFireParticles)
        .Field("MortarAudioSource", &M::MortarAudioSource);
    t.Method("FireMortar", &M::FireMortar)
        .Method("ParticlesDisable", &M::ParticlesDisable)
        .Method("SmokeLingerParticlesDisable", &M::SmokeLingerParticlesDisable)
        .Method("ChargeFireParticlesDisable", &M::ChargeFireParticlesDisable);
}

REGISTER_COMPONENT(MortarControl);
