#pragma once
#include "platform/Component.h"

// A barrel of oil that a well off the network set down: the player picks it up by walking within
// its range, which puts 100 into the national store.
class OilBarrelControl : public Component {
public:
    bool PlayerNear = false;
    float Range = 0.f;                         // metres

    void OnStart() override;

    void CheckPlayerRange();
    void SelfDestruct();

    Routine MainTimer();

    static void Describe(TypeInfo<OilBarrelControl>& t);
};
