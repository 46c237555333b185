#pragma once
#include "platform/Component.h"

class TankAI;

// The flame thrower's damage trigger, switched on for 0.4 s at a time while the flame burns: it
// kills soldiers of either side, scorches vehicles and burns the player.
class FlameTankCol : public Component {
public:
    Ref<TankAI> RefTankAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<FlameTankCol>& t);
};
