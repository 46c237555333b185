#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;
class MeshRenderer;
class Rigidbody;
class TrailRenderer;

// A mortar's bomb. It flies under the physics engine and bursts into a shell blast on the ground
// (leaving a small crater) or on earthworks; on anything else it bounces on. A crew's bomb with a
// known target does not fly its whole way: 2 s after firing it is put to sleep out of sight (or
// removed, when the target is over 800 m from the player), and after a wait that grows with the
// range it reappears 100 m over a spot near the target and drops onto it.
class MortarProjectile : public Component {
public:
    bool ShotByPlayer = false;
    TemplateRef ExplosionParticleSystem, ExplosionSmokeLingerParticleSystem;
    ObjectRef ExplosionFireParticleSystem;     // child fire at the burst
    ObjectRef ExplosionParticles, ExplosionSmokeLingerParticles;
    TemplateRef ExplosionMortarDmgColPrefab;   // the blast
    ObjectRef ExplosionDmgCol;
    Ref<Rigidbody> ProjectileRigidbody;
    Vector3 TargetPos{0.f};                    // the crew's target where it stood at firing
    bool TargetPosSet = false;
    Ref<MeshRenderer> Renderer;
    Ref<TrailRenderer> TrailRend;
    Ref<AudioSource> ShellExplosionAudioSource, ShellIncomingAudioSource;
    bool Exploded = false;

    void OnStart() override;
    void OnCollisionEnter(const Collision& collision) override;

    void ExplodeShell();
    void Sleep();
    void ActivateOverTargetArea();
    void SelfDestruct();
    void DeactivateExplosionParticles();
    void DestroyExplosionDmgCol();
    void DestroyExplosionParticle();
    void DestroyExplosionSmokeLingerParticles();

    static void Describe(TypeInfo<MortarProjectile>& t);

private:
    void Hide(bool hidden);
};
