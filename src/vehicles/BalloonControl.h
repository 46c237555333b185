#pragma once
#include "platform/Component.h"

class Animator;

// An observation balloon tied to its start point: the player near it, boarding, the climb to 32 m
// above the start, and the sink back to it.
class BalloonControl : public Component {
public:
    static BalloonControl* Instance;           // the last one made

    int Range = 5;                             // half width of the cube in which he is near
    bool PlayerNear = false;
    bool PlayerInBalloon = false;              // aboard, and the flight has begun
    bool FlyBalloon = false;                   // rising, holding or sinking
    bool FlyBack = false;                      // sinking to the start
    bool OnGround = false;                     // landed after a flight
    Vector3 StartLocation{0.f};
    Ref<Animator> BalloonAnimator;
    ObjectRef BaloonMesh;

    static constexpr float Ceiling = 32.f;     // metres above the start

    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnFrame() override;

    Routine MainTimer();
    void CheckArea();
    void PlayerBoarded();
    void DelayedFlight();
    void SetReturnButtonOn();

    static void Describe(TypeInfo<BalloonControl>& t);
};
