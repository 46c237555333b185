#pragma once
#include <deque>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class AirplaneControl;
class AudioSource;
class Rigidbody;
class ScudMissileControl;
class TrailRenderer;

// The flying body of every self-propelled missile: surface-to-air, the aircraft's and the shoulder
// launcher's infrared missiles, the ballistic missile and the space rocket. It steers at a target
// aircraft or a ground point, pushes itself, bursts by proximity or on the terrain, leaves its blast
// trigger and smoke (and a chemical warhead's growing cloud) and goes after a fixed lifetime. What a
// blast damages is its trigger's own business.
class GuidedMissileControl : public Component {
public:
    Ref<AirplaneControl> TargetMainAirplaneControl;   // set by the launcher; none: no aircraft to hunt
    Ref<ScudMissileControl> RefScudMissileControl;    // a ballistic missile's target and warhead
    bool BallisticMissileType = false;
    bool SoyuzSpaceRocketType = false;
    Ref<Rigidbody> MissileRigidbody;
    Ref<TrailRenderer> TrailRend;
    ObjectRef MissileMesh;
    bool WarheadExploded = false;
    float ProximityFuseRange = 0.f;                   // metres from a target aircraft (scene data)
    TemplateRef ExplosionDmgColliderPrefab;
    Vector3 TargetDirection{0.f};
    float TargetDistanceSqr = 0.f;
    ObjectRef DmgCol;                                 // the blast trigger made last
    float RocketEnginePowerFactor = 0.f;              // scene data
    float BurnTime = 0.f;                             // seconds of flight
    float Agility = 0.f;                              // greatest turn per flight update, radians (scene data)
    ObjectRef RocketFireParticles, RocketSmokeParticles;
    ObjectRef ExplosionFireParticles;
    TemplateRef ExplosionSmokeBlastParticlesPrefab;
    ObjectRef ExplosionSmokeBlastParticles;
    TemplateRef ExplosionSmokeLingerParticlesPrefab;
    ObjectRef ExplosionSmokeLingerParticles;
    TemplateRef ExplosionEnergyCloudAllParticlesPrefab;
    ObjectRef EnergyCloudAllParticles;
    float ProximityCheckTime = 0.5f;                  // seconds between fuse checks
    float ChemDmgColRadius = 150.f;                   // radius of the next cloud wave, metres
    int ChemDmgColRadiusChangeCount = 0;
    Ref<AudioSource> RocketEngineSource;

    void OnEnable() override;
    void OnCollisionEnter(const Collision& collision) override;

    void MissileLaunch();
    Routine FlightUpdateTimer();                      // every 0.033 s
    Routine ProximityTimer();                         // every ProximityCheckTime
    void FlightUpdate();
    void CheckTargetProximity();
    void ExplodeWarhead();

    void SelfDestruct();
    void DestroyExplosionDmgCol();
    void DestroyExplosionSmokeBlastParticles();
    void DestroyExplosionSmokeLingerParticles();
    void DisableExplosionFireParticles();
    void ChemicalWarheadIncreaseColliderSize();

    static void Describe(TypeInfo<GuidedMissileControl>& t);

private:
    bool launched = false;
    std::deque<ObjectRef> blastTriggers;              // each goes 0.2 s after it was made, oldest first
    void MakeBlastTrigger(float radius);              // radius 0: the template's own
    void TurnTowards(const Vector3& direction);
    int Warhead() const;                              // -1 for a missile that is not ballistic
};
