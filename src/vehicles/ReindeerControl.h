#pragma once
#include "platform/Component.h"

// One reindeer's state as bullets see it. Its motor, brain and death are the vehicle subsystem's.
class ReindeerControl : public Component {
public:
    float HP = 100.f;                  // bullets take 50
    ObjectRef BloodSplatterParticles;

    static void Describe(TypeInfo<ReindeerControl>& t);
};
