#pragma once
#include "platform/Component.h"
#include "platform/Physics.h"

// The welding torch: while it burns, once a second it looks 2 m ahead of the player's eyes and
// adds 5 hit points to the vehicle or aircraft there, as long as that machine has fewer than 80
// and is no wreck.
class WeldToolControl : public Component {
public:
    static WeldToolControl* Instance;

    ObjectRef WeldTool;                        // the torch model
    ObjectRef WeldParticles;                   // the flame
    bool WeldingTorchOn = false;
    RaycastHit RayHitTarget;                   // the last hit of the repair ray

    void OnCreate() override;
    void OnDestroy() override;

    void StartWeldTorch();
    void StopWeldTorch();
    void WeldTorchRaycast();
    Routine MainTimer();

    static void Describe(TypeInfo<WeldToolControl>& t);
};
