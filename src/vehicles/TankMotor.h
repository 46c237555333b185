#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Physics.h"

class CapsuleCollider;
class MeshRenderer;
class RoadNavi;
class Rigidbody;
class RotatorGeneric;
class TankAI;
class TankControl;

// Moves a ground vehicle: each frame it pushes the body by the player's left stick, the AI's drawn
// speed or the road driver's wish, yaws the body, turns the turret and barrel, turns the wheels,
// burns fuel and plays the engine and horn; every few physics steps it probes the ground's slope.
// It lays the AI's turret on the target and asks the weapons to fire when it is on; what the AI
// wants is TankAI's, the road driver's route RoadNavi's.
class TankMotor : public Component {
public:
    Ref<RoadNavi> RefRoadNavi;
    Ref<TankControl> RefTankControl;
    Ref<TankAI> RefTankAI;
    bool UsingRoadNavi = false;
    bool RoadNaviReversing = false;
    int Sector = 1;                            // campaign sector, 1 and up
    bool PlayerDriving = false;
    Ref<Rigidbody> TankRigidbody;
    Ref<CapsuleCollider> TankCapsuleCol;
    bool CapsuleColLong = false;
    ObjectRef Turret, GunBarrel;               // the barrel may be missing
    float SpeedFactorMaster = 1.f;             // 0 stops the vehicle
    float RotationSpeed = 0.f;
    float RotationSpeedFactor = 1.f;
    float SpeedFactor = 1.f;
    float Speed = 0.f;                         // m/s
    float TurretRotation = 0.f;
    float TurretRotationSpeedFactor = 1.f;
    float TurretSignedLocalRot = 0.f;          // degrees, (-180, 180]
    bool GunElevationCooldown = false;
    Ref<MeshRenderer> TankMainMeshRend;
    RaycastHit RayHit, RayHitMarkTarget;
    Vector3 terrainNormal{0.f}, contactPoint{0.f};
    int FramesPerRaycast = 30;
    RaycastHit RayHitDown;
    int raycastcounter = 0;
    std::vector<Ref<RotatorGeneric>> Wheels;
    ObjectRef SkiFront, WheelsFront;
    float SlopeAngle = 90.f;                   // degrees between ground normal and forward
    float SlopeFactor = 1.f;                   // above 1 uphill
    float ForwardBoost = 0.f;
    bool IdleSoundSet = false, DriveSoundSet = false;
    int HornUseCounter = 0;

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    Routine MainTimer();

    void RotateTurretToTarget();
    void SoundUpdate();
    void GunElevationCooldownFalse();
    void ResetHornCounter();

    // The push of this frame's drive (newtons, frame time applied), for the AI's and the road's
    // rules; the player's drive has its own.
    float AIDriveForce(float frameTime) const;
    float RoadDriveForce(float frameTime) const;

    static void Describe(TypeInfo<TankMotor>& t);

private:
    void SlopeProbe();
    void RoadFrame(float dt);
    void FreeFrame(float dt);
    void WheelSpeeds();
    void PlayerDrive(float dt);
    void AIDrive(float dt);
    void AITurret(float dt);
    void PlayerTurret(float dt);
    void Steering(float dt);
    void Yaw(Transform& t, float degrees);
    void TurnTurretWorldYaw(float degrees);
    void EngineClip(bool drive, float volume);
    void Horn();
};
