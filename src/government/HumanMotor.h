#pragma once
#include "platform/Component.h"

class Animator;
class HumanAI;
class Rigidbody;

// A labourer's body: at work he strolls and turns about at random, following the player he walks
// after him (and stands once within 3 m), and he turns away from obstacles that others report ahead
// of him. A tap picks him as the labourer the player deals with and opens his page. He is moved by
// setting his velocity every frame; nothing keeps him inside his work area, but a follower brought
// into it goes back to work.
class HumanMotor : public Component {
public:
    Ref<HumanAI> FromHumanAI;
    Ref<Animator> HumanAnimator;
    Ref<Rigidbody> HumanRigidBody;
    int Opmode = 0;                            // 0 at work, 1 following the player
    float SpeedMinPct = 40.f, SpeedMax = 100.f;   // bounds of the drawn walking speed, in SpeedCurrent's units
    float SpeedCurrent = 0.f;                  // velocity: forward x SpeedCurrent x 0.02 m/s
    float MoveActivity = 0.3f;                 // chance that he walks at an idle pass at work
    float RotationSpeed = 0.f;                 // heading: RotationSpeed x 100 degrees per second
    float RotationSpeedFactor = 1.f;
    float MotorTimerSeconds = 3.f;             // longest wait of the idle timer
    bool FrontLCollision = false, FrontRCollision = false;   // obstacles ahead, set from outside
    bool JustChangedDirection = false;         // an obstacle turn began less than 1 s ago
    bool TurningLeft = false, TurningRight = false;
    bool LeftIfBothPositive = false;           // the way to turn when both sides are blocked
    bool Talking = false, TalkingToHuman = false;
    bool Dead = false;

    void OnStart() override;
    void OnFrame() override;
    void OnTouch() override;

    void DelayTurnReset();                     // run by name 1 s after an obstacle turn begins
    Routine IdleSpeedTimer();

    static void Describe(TypeInfo<HumanMotor>& t);

private:
    void ObstacleTurns();
    void Walk();                               // forward at the speed in use, pressed to the ground
};
