#pragma once
#include <vector>

#include "platform/Component.h"

class AudioSource;
class CannonControl;
class Gun42PounderControl;
class SoldierMotor;
class SphereCollider;
class TankControl;

// The crew brain of a field-family gun. While a crew slot is held and the player neither mans nor
// tows the gun, every 14 to 16 s (the radio's modes and the gun's type change that on the player's
// side) it fires on an artillery mark that applies to it or pulses its detector, picks the nearest
// or a random one of the enemy people, vehicles, guns and the player it gathered, lays the barrel
// by distance and height with its type's scatter and fires with a fuse set from the distance. It
// also keeps the player's reload after each of his shots.
class CannonAI : public Component {
public:
    Ref<CannonControl> FromCannonControl;
    ObjectRef Detection;                       // the detector object; normally off
    Ref<SphereCollider> DetectCol;
    ObjectRef TargetMain;
    std::vector<ObjectRef> Targets;            // people, vehicles, guns and aircraft seen
    std::vector<ObjectRef> TargetsToRemove;
    // The kinds met while targets are weighed; they may belong to an earlier target.
    Ref<SoldierMotor> TargetSoldierMotor;
    Ref<TankControl> TargetTankControl;
    Ref<CannonControl> TargetCannonControl;
    Ref<Gun42PounderControl> TargetGun42PounderControl;
    float MaxTargetDistance = 0.f;             // metres; farther targets leave the list after a pass
    float TargetDistance = 1000.f;
    float distance = 0.f;
    bool NightDetection = false;
    float BarrelElevation = 0.f;               // degrees; positive lowers the barrel
    float HeightDif = 0.f;                     // the gun's height less the target's
    Ref<AudioSource> CannonAudioSource;        // plays the firing clips, the player's shots too
    int FixedFrameCount = 0;                   // physics steps of the detector's pulse
    float ReloadMin = 0.f, ReloadMax = 0.f;    // seconds of the player's reload, set at start
    float ReloadTimeBonusAI = 0.f;             // seconds off the crew's 14 to 16 s wait
    bool UsingSmokeAmmo = false;               // the launcher's salvo is smoke
    ObjectRef TargetMarkPos;                   // moved onto an artillery mark to serve as the target

    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    // Sets the player's reload range by the gun's type and the army branch.
    void SetReloadRange();
    Routine MainTimer();
    Routine PlayerReloadTimer();
    void DetectTargets();
    void DisableDetection();
    void TargetAnalysisLogic();
    void TargetAnalysis();
    void AttackTarget();
    void StopAttack() {}
    void AdjustBarrelElevation();
    void FireCannon();
    void RocketLaunch();
    void Aim();

    static void Describe(TypeInfo<CannonAI>& t);

private:
    void SetRadioBonus(const CannonControl& gun);
    bool MarkFire(CannonControl& gun);
    bool Worth(const Object& target) const;
    float DistanceTo(const Object& o) const;
};
