/*
 * Carries a bomb from its start to its explosion and removal. A crew's bomb with a target flies
 * for a moment, is put to sleep and hidden, and is later set above the target to fall; other bombs
 * fly the whole way. Either kind explodes on touching ground or earthworks, and the Exploded flag
 * lets that happen once. The delayed steps are called by name on this object, so it must outlive
 * the explosion for them to run.
 */
#include "artillery/MortarProjectile.h"

#include <string>

#include "artillery/CannonShellDmgCol.h"
#include "artillery/ProjectileHits.h"
#include "frame/SoundClips.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Terrain.h"
#include "platform/TrailRenderer.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "world/TerrainCraterManager.h"

namespace {

constexpr float Lifetime = 60.f;
constexpr float SleepAfter = 2.f;              // seconds of flight before a crew's bomb goes out of sight
constexpr float DropWait = 8.f, DropWaitPerMetre = 0.04f;
constexpr float DropHeight = 100.f;
constexpr float NearPlayerSqr = 800.f * 800.f; // a target farther from him: the bomb is simply removed

} // namespace

void MortarProjectile::OnStart() {
    // Both conditions are read once, here, so whoever fires the bomb must have set them by now.
    if (!ShotByPlayer && TargetPosSet) {
        Invoke("Sleep", SleepAfter);
        const Vector3 at = GetTransform().Position();
        const float d = glm::length(TargetPos - Vector3(at.x, 0.f, at.z));
        // The wait stands for the flight time: a target 300 m away gives 8 + 0.04 * 300 = 20 s. It
        // is never under 8 s, so the drop always comes after the sleep at 2 s.
        Invoke("ActivateOverTargetArea", DropWait + DropWaitPerMetre * d);
    }
    // Counted from the start and not from the impact, so a bomb that never explodes is removed as
    // well.
    Invoke("SelfDestruct", Lifetime);
    if (ShellIncomingAudioSource) ShellIncomingAudioSource->Play();
}

void MortarProjectile::Hide(bool hidden) {
    if (Renderer) Renderer->SetEnabled(!hidden);
    if (TrailRend) TrailRend->SetEnabled(!hidden);
}

void MortarProjectile::Sleep() {
    const Object* player = PlayerMotor::Player.Get();
    // Without a player the offset is zero, which keeps the bomb instead of removing it.
    const Vector3 off = player ? TargetPos - player->GetTransform().Position() : Vector3(0.f);
    // Squared lengths are compared, which spares a square root: 800 m corresponds to 640000.
    if (glm::dot(off, off) >= NearPlayerSqr) {
        Destroy(&GetObject());
        return;
    }
    // The body, the visible parts and the sound are all halted here, and ActivateOverTargetArea
    // has to bring back each of them.
    if (Rigidbody* body = ProjectileRigidbody.Get()) body->Sleep();
    Hide(true);
    if (ShellIncomingAudioSource) ShellIncomingAudioSource->Pause();
}

void MortarProjectile::ActivateOverTargetArea() {
    // The bomb comes down from 100 m above the target, shifted by up to 50 m along x and along z,
    // so it seldom lands exactly on the target.
    const Vector3 above = TargetPos + Vector3(static_cast<float>(Random::Range(-50, 50)), DropHeight,
                                              static_cast<float>(Random::Range(-50, 50)));
    if (Rigidbody* body = ProjectileRigidbody.Get()) {
        // The body is moved first and woken after, so that it resumes its motion from the new
        // place.
        body->Teleport(above, GetTransform().Rotation());
        body->WakeUp();
    } else {
        GetTransform().SetPosition(above);
    }
    Hide(false);
    if (ShellIncomingAudioSource) ShellIncomingAudioSource->Play();
}

// Only the ground and earthworks set it off; on people, vehicles, buildings or water it bounces on.
void MortarProjectile::OnCollisionEnter(const Collision& collision) {
    Object& struck = collision.GetObject();
    const std::string& tag = struck.Tag;
    if (tag == "Terrain") {
        // Tested before the crater is made; otherwise a second contact with the ground would dig
        // another one. Earthworks get no crater, and there the test inside ExplodeShell is enough.
        if (Exploded) return;
        TerrainCraterManager* craters = TerrainCraterManager::Instance;
        Terrain* ground = struck.GetComponentInParent<Terrain>();
        if (craters && ground) craters->SmallExplosion(GetTransform().Position(), *ground);
        ExplodeShell();
    } else if (tag == "EarthWorks") {
        ExplodeShell();
    }
}

void MortarProjectile::ExplodeShell() {
    if (Exploded) return;
    Exploded = true;
    Show(ExplosionFireParticleSystem, true);
    Invoke("DeactivateExplosionParticles", 0.5f);
    projectile::PlayOnce(ShellExplosionAudioSource, &SoundClips::CannonShellExplosion);
    if (ShellIncomingAudioSource) ShellIncomingAudioSource->Stop();
    const Vector3 at = GetTransform().Position();
    // The identity rotation keeps the blast and its particles upright, however the bomb was
    // pitched when it struck.
    const Quaternion level(1.f, 0.f, 0.f, 0.f);
    ExplosionDmgCol = projectile::Make(ExplosionMortarDmgColPrefab, at, level);
    // Passes on who fired the bomb, as the damage is dealt by this separate object.
    if (Object* blast = ExplosionDmgCol.Get(); blast && ShotByPlayer)
        if (auto* shell = blast->GetComponent<CannonShellDmgCol>()) shell->ShotByPlayer = true;
    Invoke("DestroyExplosionDmgCol", 1.f);
    projectile::RemoveIn(ExplosionDmgCol, 1.f);
    ExplosionParticles = projectile::Make(ExplosionParticleSystem, at, level);
    Invoke("DestroyExplosionParticle", 2.f);
    projectile::RemoveIn(ExplosionParticles, 2.f);
    // Turning by -90 degrees about x points the smoke's forward axis straight up.
    ExplosionSmokeLingerParticles = projectile::Make(ExplosionSmokeLingerParticleSystem, at, Math::Euler({-90.f, 0.f, 0.f}));
    Invoke("DestroyExplosionSmokeLingerParticles", 6.f);
    projectile::RemoveIn(ExplosionSmokeLingerParticles, 6.f);
    Show(ExplosionFireParticleSystem, true);
    if (Renderer) Renderer->SetEnabled(false);
    // The bomb is only frozen and hidden, not destroyed, so its sound and the delayed clean-up
    // calls can still run; SelfDestruct removes it later.
    if (Rigidbody* body = ProjectileRigidbody.Get()) body->IsKinematic = true;
    if (TrailRend) TrailRend->SetEnabled(false);
}

void MortarProjectile::SelfDestruct() { Destroy(&GetObject()); }

void MortarProjectile::DeactivateExplosionParticles() { Show(ExplosionFireParticleSystem, false); }

void MortarProjectile::DestroyExplosionDmgCol() {
    // The object may be gone by this time, so the reference is tested before it is used.
    if (ExplosionDmgCol) Destroy(ExplosionDmgCol.Get());
    Show(ExplosionFireParticleSystem, false);
}

void MortarProjectile::DestroyExplosionParticle() {
    if (ExplosionParticles) Destroy(ExplosionParticles.Get());
}

void MortarProjectile::DestroyExplosionSmokeLingerParticles() {
    if (ExplosionSmokeLingerParticles) Destroy(ExplosionSmokeLingerParticles.Get());
}

void MortarProjectile::Describe(TypeInfo<MortarProjectile>& t) {
    using P = MortarProjectile;
    t.Field("ShotByPlayer", &P::ShotByPlayer)
        .Field("ExplosionParticleSystem", &P::ExplosionParticleSystem)
        .Field("ExplosionSmokeLingerParticleSystem", &P::ExplosionSmokeLingerParticleSystem)
        .Field("ExplosionFireParticleSystem", &P::ExplosionFireParticleSystem)
        .Field("ExplosionParticles", &P::ExplosionParticles)
        .Field("ExplosionSmokeLingerParticles", &P::ExplosionSmokeLingerParticles)
        .Field("ExplosionMortarDmgColPrefab", &P::ExplosionMortarDmgColPrefab)
        .Field("ExplosionDmgCol", &P::ExplosionDmgCol)
        .Field("ProjectileRigidbody", &P::ProjectileRigidbody)
        .Field("TargetPos", &P::TargetPos)
        .Field("TargetPosSet", &P::TargetPosSet)
        .Field("Renderer", &P::Renderer)
        .Field("TrailRend", &P::TrailRend)
        .Field("ShellExplosionAudioSource", &P::ShellExplosionAudioSource)
        .Field("ShellIncomingAudioSource", &P::ShellIncomingAudioSource)
        .Field("Exploded", &P::Exploded);
    // Every method that this class schedules through Invoke has to be listed here under the same
    // name.
    t.Method("ExplodeShell", &P::ExplodeShell)
        .Method("Sleep", &P::Sleep)
        .Method("ActivateOverTargetArea", &P::ActivateOverTargetArea)
        .Method("SelfDestruct", &P::SelfDestruct)
        .Method("DeactivateExplosionParticles", &P::DeactivateExplosionParticles)
        .Method("DestroyExplosionDmgCol", &P::DestroyExplosionDmgCol)
        .Method("DestroyExplosionParticle", &P::DestroyExplosionParticle)
        .Method("DestroyExplosionSmokeLingerParticles", &P::DestroyExplosionSmokeLingerParticles);
}

REGISTER_COMPONENT(MortarProjectile);
