#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;
class MeshRenderer;
class Rigidbody;
class SoldierAI;
class TrailRenderer;

// The ballistic projectile of every gun that throws one: shot, shell, case shot and canister balls
// of the field and heavy guns, vehicle shells, bombs and aircraft bullets. The firing weapon sets
// its type and flags and pushes it; a direct hit is resolved by the tag of what it strikes, and a
// shell or case shot then bursts into a blast object (the blast's harm is the blast's own). Once
// it has exploded it lies invisible, harmless and with its collider off (nothing strikes it) until
// it is removed 12 s after firing.
class CannonProjectile : public Component {
public:
    ObjectRef UnitWhichFired;                  // the firing vehicle; a vehicle it hits turns on it
    bool ShotByPlayer = false;                 // messages, kill credit and skill are his
    bool ShotByShip = false;                   // no crater
    bool ProjectilesExplodeOnImpact = false;   // bursts on terrain, structures and untreated surfaces
    bool AirplaneBomb = false;
    bool AirplaneMG = false;
    bool AntiAirShell40mm = false;             // time fuse of its own, anti-aircraft blast
    bool L39LahtiAP = false;                   // the anti-tank rifle's bullet
    bool T55Shell = false;
    TemplateRef ExplosionParticleSystem;       // flash, gone 2 s after the explosion
    TemplateRef ExplosionSmokeLingerParticleSystem;   // smoke, gone after 6 s
    ObjectRef ExplosionFireParticleSystem;     // child fire effect, on for 1 s
    TemplateRef WaterSplashPrefab;
    TemplateRef ExplosionShellDmgColPrefab;    // a shell's blast
    TemplateRef ExplosionCaseShotDmgColPrefab; // case shot's blast
    ObjectRef ExplosionParticles, ExplosionSmokeLingerParticles, WaterSplashParticles, ExplosionDmgCol;
    bool Gun42PounderType = false;             // a heavy gun's: heavy blast, medium crater
    int ProjectileType = 1;                    // 1 solid shot, 2 explosive shell, 3 case shot, 4 canister ball
    float FlightTime = 0.f;                    // seconds; from the template
    float FuseTime = 0.f;                      // the gun's fuse setting, kept for the record
    bool Exploded = false;
    float Dmg = 0.f;                           // drawn for the last vehicle hit
    Ref<Rigidbody> ProjectileRigidbody;
    Ref<MeshRenderer> MeshRendererProjectile;
    Ref<TrailRenderer> TrailRendererProjectile;
    Ref<AudioSource> ShellExplosionAudioSource, ShellIncomingAudioSource;
    Ref<SoldierAI> RefSoldierAI;               // the victim whose side may go to war

    void OnStart() override;
    void OnCollisionEnter(const Collision& collision) override;

    void ExplodeShell();
    void WaterSplash();
    void DestroyExplosionDmgCol();
    void DestroyExplosionParticle();
    void DestroyExplosionSmokeLingerParticles();
    void SelfDestruct();
    void WaterSplashDestroy();

    static void Describe(TypeInfo<CannonProjectile>& t);

private:
    void HitSoldier(Object& struck, bool sideOne);
    void HitPlayer();
    void HitAircraft(Object& struck);
    void HitTrain(Object& struck);
    void HitTarget(Object& struck);
    void HitTerrain(Object& struck);
    void HitVehicle(Object& struck);
    void HitBuilding(Object& struck);
    void HitSubMesh(Object& struck);
};
