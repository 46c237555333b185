#pragma once
#include "platform/Component.h"

class Gun42PounderAI;
class Gun42PounderControl;

// A heavy gun's trigger sensor: while it is on it lists the enemy people, the player on the
// enemy side, enemy guns and enemy ships that enter it for the crew brain.
class Gun42PounderDetect : public Component {
public:
    Ref<Gun42PounderControl> FromGun42PounderControl;
    Ref<Gun42PounderAI> FromGun42PounderAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<Gun42PounderDetect>& t);
};
