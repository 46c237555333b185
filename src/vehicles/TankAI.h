#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class GatlingGunAI;
class GatlingGunControl;
class SoldierMotor;
class TankControl;
class TankMotor;

// The commander of a ground vehicle the player does not drive: its side, its operating mode and
// waypoint, the targets its sensor collects and the main one it chooses, the angles the motor
// steers and lays the turret by, the barrel's laying for a shot, the riflemen it seats on trucks
// and pickups and the crew's bail-out. Driving and firing are the motor's and the weapons'.
class TankAI : public Component {
public:
    Ref<TankControl> RefTankControl;
    Ref<TankMotor> RefTankMotor;
    int Faction = 1;                           // 1 Finnish side and rebels, 2 Soviet side and home nation, 3..13 others
    ObjectRef TargetMain;
    std::vector<ObjectRef> Targets;            // collected by the sensor
    std::vector<ObjectRef> TargetsToRemove;
    float MaxTargetDistance = 300.f;           // metres
    float TargetMainDistanceSqr = 10000.f;
    float TargetMainDistance = 0.f;
    float distancesqr = 0.f;
    Ref<SoldierMotor> TargetSoldierMotor;
    Ref<TankControl> TargetTankControl;
    ObjectRef TargetCannonControl, TargetGun42PounderControl;
    float BarrelElevation = 0.f;               // degrees
    float TargetHeightDiff = 0.f;              // own height minus the target's
    ObjectRef Detect;                          // the trigger sensor
    ObjectRef FlameTankFlameCol;               // the flame's damage trigger
    float EulerAngleLocalToTarget = 0.f;       // degrees about the vehicle's up axis
    float EulerAngleLocalToWaypoint = 0.f;     // degrees, (-180, 180]
    int FrameCounter = 0;                      // physics steps since the sensor was last on
    Vector3 Waypoint{0.f};
    int Opmode = 1;                            // 0 stand ground, 1 patrol, 2 engage, 3 advance, 4 follow the player, 5 charge
    float UpdateTime = 1.f;                    // seconds between evaluations
    Ref<GatlingGunAI> RefGatlingGunAI;
    Ref<GatlingGunControl> RefGatlingGunControl;
    bool MG_GunnerPresent = false;
    ObjectRef Soldier;                         // the soldier made last
    TemplateRef TankCommanderPrefab, TankGunnerPrefab, TankDriverPrefab;

    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    Routine MainTimer();

    void UpdateAI();
    void TargetSelection();
    void TurretSetTargetRotation();
    void AngleToWaypoint();
    void SetGunElevationToTarget();
    void CrewFleeTank();
    void SpawnSoldierCrew();
    void TruckMacgineGunnerDead();
    // Stops the brain's timers, makes the vehicle passive and switches the brain off.
    void StopAI();
    void FireCannon();
    void FireSalvoMG();
    void FireShotMG();
    void S5U16RocketsFire();

    static void Describe(TypeInfo<TankAI>& t);

private:
    bool physicsStepOff = false;               // a twin-cannon pickup without gunners
    Object* SideObjective() const;
    Vector3 ObjectiveWaypoint(const Object& objective) const;
    float SignedAngleTo(const Vector3& point) const;
    void SeatSoldier(const TemplateRef& prefab, Object& seat, const Vector3& local);
};
