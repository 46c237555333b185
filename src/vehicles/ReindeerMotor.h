#pragma once
#include "platform/Component.h"

class Animator;
class CapsuleCollider;
class ReindeerControl;
class SphereCollider;
class Rigidbody;

// Moves a reindeer: wandering (op mode 0) or walking up to the player (op mode 1), in a step every
// 0.033 s, with its speed and turning redrawn every 1 to 3 s. A new one stands until its brain
// starts an op mode.
class ReindeerMotor : public Component {
public:
    Ref<ReindeerControl> RefReindeerControl;
    Ref<Rigidbody> ReindeerRigidBody;
    Ref<Animator> ReindeerAnimator;
    Ref<CapsuleCollider> ReindeerCapsuleCollider;
    Ref<SphereCollider> ReindeerSphereCollider;
    float SpeedMinPct = 60.f;          // an absolute speed despite its name
    float SpeedMax = 100.f;
    float SpeedCurrent = 0.f;
    float MoveActivity = 0.3f;         // chance a wander cycle moves
    float BaseSpeedFactor = 1.f;
    float RotationSpeed = 0.f;         // hundreds of degrees a second
    float RotationSpeedFactor = 1.f;
    int Opmode = 0;                    // 0 wander, 1 walk to the player
    float MotorTimerSeconds = 3.f;

    void StartOpmode0();
    void StartOpmode1();
    void Deactivate();                 // stops both timers

    Routine IdleSpeedTimer();
    Routine UpdateOpmode();
    void Step();

    static void Describe(TypeInfo<ReindeerMotor>& t);

private:
    void Restart();
    void Turn(float dt);
    void SetSpeedParameter(float value);
    Rigidbody* Body() const;
};
