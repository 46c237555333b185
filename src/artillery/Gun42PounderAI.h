#pragma once
#include <vector>

#include "platform/Component.h"

class AudioSource;
class CannonControl;
class Gun42PounderControl;
class IroncladControl;
class SphereCollider;

// The crew brain of a heavy gun. While the gun is manned and the player neither lays nor pushes it,
// every 18 to 20 s it fires on an artillery mark or pulses its sensor, picks the nearest of the
// enemy people, guns and ships it gathered (or, by chance, another), turns the gun, elevates the
// barrel by distance and height and fires a second later. Its reach grows with the gun's height.
// It also keeps the player's reload after each of his shots.
class Gun42PounderAI : public Component {
public:
    Ref<Gun42PounderControl> FromGun42PounderControl;
    ObjectRef Detection;                       // the sensor object, on only while it senses
    Ref<SphereCollider> DetectCol;             // the sensor's sphere, sized at start
    ObjectRef TargetMain;
    std::vector<ObjectRef> Targets;            // contacts not yet rejected, kept between analyses
    std::vector<ObjectRef> TargetsToRemove;
    Ref<CannonControl> TargetCannonControl;
    Ref<Gun42PounderControl> TargetGun42PounderControl;
    Ref<IroncladControl> TargetIroncladControl;
    float FireRangeEffectiveMax = 0.f;         // metres, for people
    float FireRangeDefault = 600.f;            // metres at height 0
    float TargetDistance = 1000.f;
    float distance = 0.f;
    bool NightDetection = false;
    float BarrelElevation = 0.f;               // degrees
    float HeightDif = 0.f;                     // the gun's height less the target's
    Ref<AudioSource> CannonAudioSource;        // the firing sound, the player's shots too
    int FixedFrameCount = 0;                   // physics steps of the sensor's pulse
    ObjectRef TargetMarkPos;                   // moved onto an artillery mark to serve as the target

    void OnStart() override;
    void OnEnable() override;
    void OnPhysicsStep() override;

    Routine MainTimer();
    // After each of the player's shots: 10 to 12 s, then the fire button is back.
    Routine PlayerReloadTimer();
    void DayNightChange();
    void DetectTargets();
    void DisableDetection();
    void TargetAnalysisLogic();
    void TargetAnalysis();
    void AttackTarget();
    void StopAttack() {}
    void AdjustBarrelElevation();
    void FireCannon();
    void FireRangeByHeightSet();

    static void Describe(TypeInfo<Gun42PounderAI>& t);

private:
    void MarkFire(Gun42PounderControl& gun);
    bool LivingPerson(const Object& o) const;
    bool Worth(const Object& target) const;
    float DistanceTo(const Object& o) const;
};
