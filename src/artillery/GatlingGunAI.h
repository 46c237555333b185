#pragma once
#include <vector>

#include "platform/Component.h"

class AudioSource;
class CavalryMotor;
class GatlingGunControl;
class SoldierMotor;
class SphereCollider;
class TankControl;

// The gunner's brain of a machine gun. Each enemy its sensor lists sets off a search, in list
// order, for the first one within 45 degrees of the gun's rest direction (the vehicle's or the
// turret's forward on a mounted gun); it gets a burst of 1.5 to 3 s (1 to 2 s on a vehicle) that
// ends with the barrel levelled. It also holds the gun's audio source, and is stopped for good
// when a vehicle's gunner dies.
class GatlingGunAI : public Component {
public:
    Ref<GatlingGunControl> RefGatlingGunControl;
    Ref<TankControl> RefTankControl;           // the vehicle carrying a mounted gun
    ObjectRef Detection;                       // the sensor object, on two frames in ninety
    Ref<SphereCollider> DetectCol;
    ObjectRef TargetMain;                      // kept after the burst
    std::vector<ObjectRef> Targets;            // listed since the last burst
    std::vector<ObjectRef> TargetsToRemove;
    Ref<SoldierMotor> TargetSoldierMotor;
    Ref<CavalryMotor> TargetCavalryMotor;
    float MaxTargetDistance = 0.f, TargetDistance = 1000.f, distance = 0.f;
    bool NightDetection = false;
    float BarrelElevation = 0.f, HeightDif = 0.f;
    float MaxAimAngleFromCenter = 45.f;        // half-angle of the firing cone, degrees
    float AngleToTarget = 0.f;                 // of the candidate measured last
    Vector3 StartRotation{0.f, 0.f, 1.f};      // a ground gun's rest direction, taken at start
    Ref<AudioSource> GatlingAudioSource;       // the gun's fire, the player's too

    void OnStart() override;

    void StartAI();
    Routine MainTimer();
    void StopAI();
    void DetectionColiderOn();
    void DetectionColiderOff();
    void TargetAnalysis();
    void CalcAngleToTarget(int targetnumber);
    void OpenFire();
    void DelayHoldFire();
    void GunRotationReset();

    static void Describe(TypeInfo<GatlingGunAI>& t);

private:
    bool PlayerDrives() const;
};
