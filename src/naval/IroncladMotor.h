#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class AudioSource;
class IroncladAI;
class IroncladControl;

// Moves a warship: each frame it drives the hull by forces and torques for the player at the helm or
// for the ship's AI, turns the rudders, plays the engine and water, emits smoke and bow wave, lets an
// untowed wreck settle, and keeps the signed speed; each physics step it spins the propellers. Under
// the AI it fights: it turns a battery on the ship target and fires, and shells enemy soldiers on
// shore; as a towed hull it follows the tower's stern, as a follower the flagship. The hull's
// buoyancy is the engine's HullHold.
class IroncladMotor : public Component {
public:
    Ref<IroncladControl> RefIroncladControl;
    Ref<IroncladAI> RefIroncladAI;
    Ref<IroncladMotor> TowingIroncladMotor;
    float SpeedMultiplier = 0.f;
    bool PlayerSailingShip = false;
    bool NavColSailing = false;                    // the AI sails it; never cleared
    int Opmode = 0;                                // 0 free, 1 following the flagship or charging
    ObjectRef FlagShip;
    float TurnLeftRight = 0.f;                     // the AI's helm, -1..1, positive to starboard
    bool AimRotateRight = false;
    float Speed = 0.f;                             // m/s along the bow, positive ahead
    bool Reverse = false;
    Vector3 Torque{0.f};                           // the last stored steering torque; the rudders follow it
    Vector3 RelativePos{0.f}, TowSternPos{0.f};
    Vector3 Waypoint{0.f};
    bool SailingToWaypoint = false;
    bool ShipChargeForward = false;
    float targetdirectionsign = 0.f;
    Vector3 flagshipdirection{0.f};
    Vector3 ChargeForwardPosition{0.f};
    float flagshipdirectionsign = 0.f;
    float directionsign = 0.f;
    Ref<AudioSource> MainAudioSource, EngineAudioSource, WaterAudioSource;

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    Routine MainTimer();

    void SpeedUpdate();
    void SailToWaypoint();
    void SetChargePosition();
    void FollowFlagshipSound();
    void DelayedHornSound();
    void UpdateDisplayText();
    // The shore bombardment (every frame) and the engagement of the AI's ship target (in its drive).
    void LandTargetsUpdate();
    void TargetEngagementUpdate();
    // One frame of being towed and one of following the flagship, called from the drive.
    void TowUpdate();
    void FollowFlagShipUpdate();

    static void Describe(TypeInfo<IroncladMotor>& t);

private:
    void PlayerDrive(float dt);
    void AIDrive(float dt);
    void Steer(const Vector3& localTorque, bool store);
};
