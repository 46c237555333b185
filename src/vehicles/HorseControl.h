#pragma once
#include "platform/Component.h"

class Animator;
class AudioSource;
class Rigidbody;

// One horse's state as riders, bullets and blades see it, its idle wandering (drawn by its own
// timer for a rider's body to follow) and its death. Pushing the horse is the rider's.
class HorseControl : public Component {
public:
    bool Mounted = false;              // it carries a rider
    float Speed = 0.f;                 // m/s, its current speed
    float SpeedFactor = 0.f;           // the idle walk: 0.9..1 or 0
    float RotationSpeed = 0.f;         // the idle turn rate, up to 0.6 x RotationSpeedFactor either way
    float RotationSpeedFactor = 1.f;
    float SlopeFactor = 1.f;           // the ground's slope under it
    float SpeedMultiplier = 1.f;
    Ref<Rigidbody> HorseRigidbody;
    Ref<Animator> HorseAnimator;
    ObjectRef HorseBodyCol, HorseFeetCol;      // the objects of its body and feet colliders
    Ref<AudioSource> HorseAudioSource;
    bool PlayerIsRiding = false;
    float Health = 100.f;              // bullets and blades take 50
    ObjectRef BloodSplatterParticles;
    float CorpseTime = 60.f;           // seconds a dead horse lies before it is removed

    void OnEnable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    // Every 1 to 4 s a new idle walk and turn, each with a chance of 0.4.
    Routine IdleTimer();
    // Kills the horse once: the player or a rider comes off it, it drops where it stands and is
    // removed later.
    void HorseDeath();

    static void Describe(TypeInfo<HorseControl>& t);

private:
    bool dead = false;
};
