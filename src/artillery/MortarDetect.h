#pragma once
#include "platform/Component.h"

class MortarAI;
class MortarControl;

// A mortar's trigger sensor: while it is on it lists for the crew brain the living enemy people,
// the player while he is of the enemy side, and the enemy's vehicles that are not wrecks.
class MortarDetect : public Component {
public:
    Ref<MortarAI> RefMortarAI;
    Ref<MortarControl> RefMortarControl;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<MortarDetect>& t);
};
