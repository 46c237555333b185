#pragma once
#include "platform/Component.h"

// One horse's state as riders, bullets and blades see it. Its motor, brain and death are the
// vehicle subsystem's.
class HorseControl : public Component {
public:
    bool Mounted = false;              // it carries a rider
    bool PlayerIsRiding = false;
    float Health = 100.f;              // bullets and blades take 50
    ObjectRef BloodSplatterParticles;

    static void Describe(TypeInfo<HorseControl>& t);
};
