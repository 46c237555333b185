#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;
class FlarePistolProjectileControl;
class Rigidbody;
class SoldierAI;

// Every self-propelled projectile and the signal flare. The launcher creates it from a template,
// pushes it and sets its kind, fuse and flags; from then on it drives itself (thrust and wobble by
// kind), bursts when its fuse runs out or when it strikes something, resolves a direct hit by the
// tag of what it strikes and leaves a shell blast. A flare instead marks where it lands for the
// artillery and the air support. Once it has exploded it is inert: nothing that touches it is hurt.
class RocketProjectile : public Component {
public:
    Ref<FlarePistolProjectileControl> RefFlarePistolProjectileControl;   // the flare's marker
    float RocketForce = 0.f;                   // thrust: this x frame time x 30 each frame
    float StartHeight = 0.f;
    ObjectRef CannonWhichFired;
    bool ShotByPlayer = false;                 // credit, messages and skill are his; passed to the blast
    bool ShotByShip = false;
    bool Nebelwerfer41Spreng = false;          // the six-barrel launcher's explosive rocket
    bool Nebelwerfer41Nebel = false;           // its smoke rocket: no crater, a plain blast, smoke for 16 s
    bool RPG7 = false;                         // a quarter more thrust (burn-time rockets)
    float Damage = 0.f;
    float Inaccuracy = 0.f;                    // degrees a second: wobble bound of a burn-time rocket
    float PropulsionBurnTime = 0.f;            // seconds of thrust of a burn-time rocket
    ObjectRef RocketMeshes;                    // the visible rocket
    TemplateRef ExplosionParticleSystem, ExplosionSmokeLingerParticleSystem;
    ObjectRef ExplosionFireParticleSystem;     // child fire, shown until the blast goes
    TemplateRef WaterSplashPrefab;
    ObjectRef RocketFireParticles;             // the exhaust
    ObjectRef ExplosionParticles, ExplosionSmokeLingerParticles, WaterSplashParticles;
    TemplateRef ExplosionShellDmgColPrefab;    // the blast
    TemplateRef ExplosionCaseShotDmgColPrefab;
    ObjectRef ExplosionDmgCol;
    bool Gun42PounderType = false;             // a heavy blast
    bool PanzerschreckRPzB54Type = false;      // anti-tank: 80 to 120 off a vehicle instead of 40 to 60
    int ProjectileType = 1;                    // 1 steady thrust, 2 burn time, 3 signal flare; 0 spent
    int FlareType = 0;
    float FlightTime = 0.f;                    // seconds since launch
    float FuseTime = 0.f;                      // seconds of fuse left (kinds 1 and 2)
    Vector3 startposition, Endpos;
    bool UnderWater = false;                   // went below y = 0: no more bursts on the ground
    Ref<Rigidbody> ProjectileRigidbody;
    Ref<AudioSource> ShellExplosionAudioSource, ShellIncomingAudioSource;
    ObjectRef FlareAirSupportParticlesFIN, FlareArtillerysupportParticlesFIN, FlareAirSupportParticlesRUS,
        FlareArtillerysupportParticlesRUS;     // the flare's lights; the air-support ones burn
    float randx = 0.f, randy = 0.f, randz = 0.f;   // wobble, degrees a second
    bool Exploded = false;
    Ref<SoldierAI> RefSoldierAI;               // the victim whose side may go to war

    void OnStart() override;
    void OnFrame() override;
    void OnCollisionEnter(const Collision& collision) override;

    void ExplodeShell();
    void WaterSplash();
    void SelfDestruct();
    void WaterSplashDestroy();
    void DestroyExplosionParticle();
    void DestroyExplosionSmokeLingerParticles();
    void DestroyExplosionDmgCol();

    static void Describe(TypeInfo<RocketProjectile>& t);

private:
    void HitPlayer();
    void HitVehicle(Object& struck);
};
