#pragma once
#include "platform/Component.h"
#include "platform/Physics.h"

class Animator;
class AudioSource;
class CavalryMotor;
class Rigidbody;

// The body of every horse: hit points, death and corpse, its temper (turn and walk urges drawn on
// a timer), the ground slope under it, its animation and hooves, and the pushes of the player's
// ride or of a riderless horse. A cavalryman's horse is pushed by his own motor.
class HorseControl : public Component {
public:
    Ref<CavalryMotor> FromCavalryMotor;        // the cavalryman in the saddle
    bool PlayerIsRiding = false;
    bool Mounted = false;                      // the player or a cavalryman sits on it
    bool Dead = false;
    float Health = 100.f;                      // bullets and blades take 50
    ObjectRef RefRoadNaviCamel;                // a cart's road driver: it pulls the cart
    bool RoadNaviReversing = false;
    float HorseAttitude = 0.35f;               // temper: scales its restless pushes and turns
    float HorseSpeed = 0.8f;                   // scales the rider's drive
    float HorseHealth = 100.f;                 // hit points at the start
    float HorseStartAttitude = 0.f, HorseStartSpeed = 0.f;
    RaycastHit RayHitDown;
    int raycastcounter = 0;
    bool MountedPlayerIdle = false;            // the ridden horse has turned restless
    bool MountedPlayerIdleInvoking = false;
    float SpeedMultiplier = 1.f;               // 0.1 while held up at height -2
    float SpeedFactor = 0.f;                   // the urge to walk: 0, or 0.9..1
    float Speed = 0.f;                         // m/s
    float RotationSpeedFactor = 1.f;
    float RotationSpeed = 0.f;                 // the urge to turn, up to 0.6 x RotationSpeedFactor either way
    float SlopeAngle = 90.f;                   // degrees between the ground's normal and its back
    float SlopeFactor = 1.f;
    Ref<Rigidbody> HorseRigidbody;
    Ref<Animator> HorseAnimator;               // float "Speed"
    ObjectRef HorseBodyCol, HorseFeetCol;      // the objects of its body and feet colliders
    ObjectRef BloodSplatterParticles;
    Ref<AudioSource> HorseAudioSource;         // hooves
    bool AudioPrioritySet = false;

    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    // Every 1 to 4 s a new turn and walk urge; a ridden horse may teach the rider.
    Routine MainTimer();
    // Kills the horse once: the player or a cavalryman comes off it, it drops where it stands and
    // is removed once off screen some minutes later.
    void HorseDeath();
    void MountedIdle();
    void DelayHorseDeadOfficerSpawn();
    void DisablePhysics();
    void DestroyDelay();
    void DestroyCorpseIfInvisible();

    static void Describe(TypeInfo<HorseControl>& t);

private:
    void Restlessness();
    void Hooves();
    void SlopeProbe();
    void Ride(float dt);
    void TipOver(float dt);
    void Yaw(float degrees);
    Rigidbody* Body() const;          // its wired body, else its own
};
