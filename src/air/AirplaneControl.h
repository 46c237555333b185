#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"
#include "platform/Routine.h"

class AirplaneAI;
class AirplaneMotor;
class ArmyAirforceBarracksControl;
class SoldierMotor;

// The state and weapons of an aircraft: hit points, damage smoke, destruction, crash and removal of
// the wreck, the engine switch, the twin machine guns, bombs, rockets and infrared missiles with
// their 12 s resupplies, the seeker lock, offering the aircraft to the player within 8 m, a 2 s
// upkeep (the pilot's skill, removing what he abandoned far away), and the soldiers a helicopter
// carries. Flying is AirplaneMotor's, steering and choosing targets AirplaneAI's, the panels
// AirplaneUI's; a launched missile's flight is GuidedMissileControl's.
class AirplaneControl : public Component {
public:
    Ref<AirplaneMotor> RefAirplaneMotor;
    Ref<AirplaneAI> RefAirplaneAI;
    bool PilotAI = false;                      // an AI pilot flies it
    bool Destroyed = false;
    bool Damaged = false;                      // below 40 hit points at the last UpdateHP
    bool PlayerLeftPlane = false;
    int Crew = 0;                              // pilots who can bail out
    int SoldiersSimulated = 0;
    int MaxSoldiersSimulated = 0;
    std::vector<Ref<SoldierMotor>> SoldiersPickedUp;
    std::vector<Ref<SoldierMotor>> SoldiersSpawned;
    bool Jet = false;
    int Region = 0;                            // 0, 1 or 2, at start
    Ref<ArmyAirforceBarracksControl> AirBase;
    ObjectRef PilotPosition;                   // the player's seat
    bool PlayerInPlane = false;
    bool EngineOn = false;
    bool PlayerNear = false;
    bool Passive = false;
    bool DelayedTakeOff = false;
    ObjectRef CameraRear;                      // the chase camera
    Vector3 CameraRearLocalPos{0.f};
    int AirplaneType = 1;                      // 1 Finnish fighter, 2 Soviet fighter, 3 Finnish bomber, 4 Soviet-side bomber
    bool I15 = false;                          // the biplane
    float HP = 100.f;
    float DmgByplayer = 0.f;                   // the player's damage; 50 or more credits him the kill
    int MGProjectileType = 1;
    int ShotNumber = 0;                        // its parity picks the gun
    bool CooldownMGAI = false;
    TemplateRef MachineGunProjectilePrefab;
    ObjectRef MGProjectile;
    int BombAmmo = 0;
    TemplateRef BombProjectilePrefab;
    ObjectRef Bomb;
    ObjectRef Bomb1LocalPos, Bomb2LocalPos;    // the last bomb leaves from 1, the others from 2
    int RocketAmmo = 0;
    TemplateRef RocketProjectilePrefab;
    ObjectRef Rocket;
    std::vector<ObjectRef> RocketLocalPos;     // one launch point per rocket of the full load
    int MissileAmmo = 0;
    TemplateRef K13MissilePrefab;
    ObjectRef Missile;
    std::vector<ObjectRef> MissileLocalPos;
    bool IRSeekerOn = false;
    bool IRLockedOnATarget = false;
    ObjectRef EngineSmokeParticlesL, EngineSmokeParticlesR;
    ObjectRef CrashSmokeParticles;
    ObjectRef CloudParticles;
    TemplateRef PilotPrefab;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();

    void UpdateHP();
    void PlaneDestroyed();
    void DestroyAirplane();
    void Crash();
    void EngineStart();
    void EngineStop();
    void MachineGunFire();
    void MachineGunSetShot();
    void MachineGunSingleShotFire();
    void CooldownStopMGAI();
    void BombDrop();
    void BombArm();
    void BombsResupply();
    void RocketFire();
    void RocketArm();
    void RocketsResupply();
    void MissileFire();
    void MissilesResupply();
    void IRSeekerLock(Object* target);
    void IRSeekerLockLost();
    void IRLockDetectAircraftInFrontCheck();
    void IRLockDetectDisable();
    void IRFlareDrop();
    void ChaffDrop();
    void CheckPlayerNear();
    void SetRegion();

    static void Describe(TypeInfo<AirplaneControl>& t);

private:
    int Faction() const;
    bool Helicopter() const;
    float AirSpeed() const;
    Vector3 Velocity() const;
};
