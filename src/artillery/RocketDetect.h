#pragma once
#include "platform/Component.h"

class RocketAI;
class RocketControl;

// A rocket battery's trigger sensor: while it is on it lists the enemy people and riders, the
// player on the enemy side, enemy guns and any ship that enter it for the crew brain.
class RocketDetect : public Component {
public:
    Ref<RocketControl> FromRocketControl;
    Ref<RocketAI> FromRocketAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<RocketDetect>& t);
};
