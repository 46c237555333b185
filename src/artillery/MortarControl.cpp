/*
 * Makes one bomb at the barrel, pushes it off, passes it what it must know about its shooter and
 * target, and runs the muzzle effects. The player's flag and the crew brain's target decide what
 * the bomb is told; from then on it acts by itself. The effects are hidden later by methods called
 * by name, which must match the names in Describe.
 */
#include "artillery/MortarControl.h"

#include "artillery/MortarAI.h"
#include "artillery/MortarProjectile.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"

namespace {
constexpr float BombAheadFar = 6.f;            // metres ahead of the barrel: no crew brain, or a ship's mortar
constexpr float BombAhead = 1.25f;
} // namespace

// The bomb leaves along the barrel with one push. A heavy mortar's crew hands the bomb its target.
void MortarControl::FireMortar() {
    // Without a barrel or a bomb prefab nothing at all happens, neither sound nor effects.
    if (!Barrel || !MortarProjectilePrefab) return;
    const Transform& barrel = Barrel->GetTransform();
    MortarAI* crew = RefMortarAI.Get();
    // The missing crew brain is tested first, so its flag is never read through a null pointer.
    const float ahead = !crew || crew->MortarSchoonerType ? BombAheadFar : BombAhead;
    Object* bomb = Instantiate(MortarProjectilePrefab, barrel.Position() + barrel.Forward() * ahead, barrel.Rotation());
    MortarRound = bomb;
    if (bomb) {
        if (auto* body = bomb->GetComponent<Rigidbody>())
            body->AddForce(bomb->GetTransform().Forward() * (CoehornMortar ? Random::Range(15000.f, 16000.f) : Random::Range(54000.f, 56000.f)));
        if (auto* round = bomb->GetComponent<MortarProjectile>()) {
            if (PlayerOperating) round->ShotByPlayer = true;
            // The target's position is copied once, so a target that moves on is not followed.
            // MortarProjectile::OnStart reads both values to schedule the drop, so they have to be
            // set before it runs. The player's bombs and a light mortar's get no target and fly
            // their whole path.
            if (!CoehornMortar && !PlayerOperating && crew && crew->TargetMain) {
                round->TargetPos = crew->TargetMain->GetTransform().Position();
                round->TargetPosSet = true;
            }
        }
    }
    if (!CoehornMortar && MortarAudioSource) MortarAudioSource->Play();
    for (const ObjectRef* effect : {&ChargeExplosionParticles, &ChargeExplosionForwardParticles, &ChargeSmokeLingerParticles,
                                    &ChargeFireParticles})
        Show(*effect, true);
    // The smoke stays longest, 6 s; flash and forward blast go together after 1.5 s, the fire
    // after 4 s.
    Invoke("SmokeLingerParticlesDisable", 6.f);
    Invoke("ParticlesDisable", 1.5f);
    Invoke("ChargeFireParticlesDisable", 4.f);
}

// One call hides both effects, since they share the same delay.
void MortarControl::ParticlesDisable() {
    Show(ChargeExplosionParticles, false);
    Show(ChargeExplosionForwardParticles, false);
}

void MortarControl::SmokeLingerParticlesDisable() { Show(ChargeSmokeLingerParticles, false); }

void MortarControl::ChargeFireParticlesDisable() { Show(ChargeFireParticles, false); }

void MortarControl::Describe(TypeInfo<MortarControl>& t) {
    using M = MortarControl;
    t.Field("RefMortarAI", &M::RefMortarAI)
        .Field("Faction", &M::Faction)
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
    // These names are the ones FireMortar hands to Invoke, so a renamed method has to be changed
    // in both places.
    t.Method("FireMortar", &M::FireMortar)
        .Method("ParticlesDisable", &M::ParticlesDisable)
        .Method("SmokeLingerParticlesDisable", &M::SmokeLingerParticlesDisable)
        .Method("ChargeFireParticlesDisable", &M::ChargeFireParticlesDisable);
}

REGISTER_COMPONENT(MortarControl);
