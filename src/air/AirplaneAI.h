#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

class AirplaneControl;
class AirplaneMotor;

// The pilot of an aircraft no player flies: take-off, patrol, air combat and ground attack on a
// repeating timer, the targets its sensors list, the player's air-support flare, and the aircraft's
// machine guns, rockets and bombs. It steers only by its four outputs (read by the flight model in
// place of the sticks) and the throttle; it never touches the rigid body and fires no missiles.
// Every aircraft carries one: the player's keeps its Faction and the seeker's TargetMainAir.
class AirplaneAI : public Component {
public:
    Ref<AirplaneControl> RefAirplaneControl;
    Ref<AirplaneMotor> RefAirplaneMotor;
    int Faction = 0;                           // 1 Finnish side, 2 Soviet side, others foreign air forces
    int Opmode = 0;                            // 0 parked, 1 patrol, 2 air combat, 3 ground attack, 4 take-off
    int FlightMode = 0;                        // 1 level, 2 attack run, 3 ground avoidance, 4 to the waypoint
    bool AirSupporting = false;
    float v = 0.f, h = 0.f, vR = 0.f, hR = 0.f;   // throttle rate, yaw, pitch (+ lowers the nose), roll
    float GroundAvoidanceAltitude = 0.f;       // m, world height
    ObjectRef Waypoint;
    float PatrolRange = 0.f;                   // m, horizontal
    float WaypointDistanceSqr = 0.f;
    float AngleToWaypoint = 0.f;               // degrees, + to the right of the nose
    float AngleToWaypointVertical = 0.f;
    float targetdirectionsign = 0.f, targetdirectionsignUp = 0.f;
    float GroundTargetAltitudedifference = 0.f, AirTargetAltitudedifference = 0.f;
    bool CooldownGroundAttack = false;         // 5 s after a dive starts: no yaw
    float UpdateTime = 1.f;                    // s between cycles
    ObjectRef DetectGround, DetectAir;         // trigger sensors
    ObjectRef IRLockDetect;                    // the seeker's cone
    ObjectRef TargetMainGround, TargetMainAir;
    float DistanceSqrToTargetMainGround = 0.f, DistanceSqrToTargetMainAir = 0.f;
    std::vector<ObjectRef> TargetsGround, TargetsAir;
    ObjectRef StartAirfield;                   // home point
    ObjectRef Pilot;                           // bailed out of the wreck
    float TimeSinceSpawn = 0.f;
    bool WarWithQuelmira = false;              // the war test for Faction, every cycle

    void OnStart() override;
    void OnEnable() override;

    Routine MainTimer();

    void EngineStartAI();
    void PlayerTakeOverControls();
    void PilotEscapeCrashedPlane();
    void TargetDetectGroundColliderOn();
    void TargetDetectGroundColliderOff();
    void TargetDetectAirColliderOn();
    void TargetDetectAirColliderOff();
    void SetStartWaypointSec10();

    void CheckPlayerDistance();                // the rebel gunship's leash
    void CheckWarState();
    void UpdateAI();
    void TakeOff();
    void Leveling();
    void GroundAvoidance();
    void NavigateToWaypoint();
    void AttackAirTarget();
    void AttackGroundTarget();
    void HelicopterAttackGroundTarget();

    void WaypointDistanceCalc();
    void AngleToWaypointCalc();
    void AngleToWaypointCalcVertical();
    void DistanceSqrToTargetMainGroundCalc();
    void TargetAnalysisGround();
    void TargetAnalysisAir();
    void TargetSelectionAir();
    void TargetSelectionGround();

    void FireMG();
    void FireRocket();
    void DropBomb();
    void BomberCheckGroundTargetsNear();
    void HelicopterCheckGroundTargetsNear();
    void CooldownGroundAttackOff();
    void AirsupportRequest();
    void AirsupportStop();

    static void Describe(TypeInfo<AirplaneAI>& t);

private:
    bool Helicopter() const;
    bool Jet() const;
    int Type() const;
    float Height() const;
    float Pitch() const;
    float Roll() const;
    bool OnPlayersSide() const;
    void AttackGroundByModel();
    void GroundAttackTurn(bool diving);
    void CheckGroundTargetsNear(float radiusSqr, const char* salvo);
};
