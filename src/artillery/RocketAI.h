#pragma once
#include <vector>

#include "platform/Component.h"

class CannonControl;
class CavalryMotor;
class Gun42PounderControl;
class RocketControl;
class SoldierMotor;
class SphereCollider;

// The crew brain of a rocket battery. While a post is manned and the player neither lays nor pushes
// the battery, every 14 to 16 s it pulses its sensor, takes either the nearest of the enemy people,
// riders and guns it gathered or, by an even chance, one at random, turns the battery on it, tilts
// the rail at random and fires a second later; the resting rocket is back 4 s after the shot. It
// also keeps the player's reload after each of his shots.
class RocketAI : public Component {
public:
    Ref<RocketControl> FromRocketControl;
    ObjectRef Detection;                       // the sensor object, on only while it senses
    Ref<SphereCollider> DetectCol;
    ObjectRef TargetMain;
    std::vector<ObjectRef> Targets;            // contacts not yet rejected, kept between analyses
    std::vector<ObjectRef> TargetsToRemove;
    Ref<SoldierMotor> TargetSoldierMotor;      // the last person examined
    Ref<CavalryMotor> TargetCavalryMotor;      // the last rider examined
    Ref<CannonControl> TargetCannonControl;
    Ref<Gun42PounderControl> TargetGun42PounderControl;
    float MaxTargetDistance = 0.f;             // metres, for every kind of target
    float TargetDistance = 1000.f;
    float distance = 0.f;
    bool NightDetection = false;
    float BarrelElevation = 0.f;               // degrees, the last drawn
    float HeightDif = 0.f;
    int FixedFrameCount = 0;                   // physics steps of the sensor's pulse

    void OnStart() override;
    void OnPhysicsStep() override;

    Routine MainTimer();
    // After each of the player's shots: 8 to 10 s, then the fire button is back.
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
    void RocketPassiveShow();

    static void Describe(TypeInfo<RocketAI>& t);

private:
    void RandomPick();
    void NearestPick();
    bool Worth(const Object& target) const;
    float DistanceTo(const Object& o) const;
};
