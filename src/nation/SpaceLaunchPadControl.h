#pragma once
#include "platform/Component.h"

class Animator;
class GuidedMissileControl;

// The space centre's launch pad: it takes in the imported rockets, one at a time, and swings its
// service arms open and shut around the countdown.
class SpaceLaunchPadControl : public Component {
public:
    Ref<Animator> LaunchPadAnimator;
    Ref<GuidedMissileControl> RefGuidedMissileControl;   // the rocket on the pad; empty once it is gone
    ObjectRef RocketSpawned;                             // the last rocket made

    void LaunchPadArmsOpen();
    void LaunchPadArmsClose();
    // A rocket upright on the pad, the control room and the panel made ready for it.
    void SpawnNewRocket();

    bool HoldsRocket() const;

    static void Describe(TypeInfo<SpaceLaunchPadControl>& t);
};
