#pragma once
#include "platform/Component.h"

class TankAI;

// The vehicle AI's trigger sensor: while the AI switches it on, every collider that enters is judged
// by its tag and side and, when it is a foe of the vehicle at war with it, listed in the AI's
// Targets. Choosing among them is the AI's.
class TankDetect : public Component {
public:
    Ref<TankAI> RefTankAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<TankDetect>& t);
};
