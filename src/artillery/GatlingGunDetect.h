#pragma once
#include "platform/Component.h"

class GatlingGunAI;
class GatlingGunControl;

// A machine gun's trigger sensor: it lists living enemy soldiers and the player on the enemy side
// for the gunner's brain, which then looks for a target at once. Riders and vehicles are not listed.
class GatlingGunDetect : public Component {
public:
    Ref<GatlingGunControl> RefGatlingGunControl;
    Ref<GatlingGunAI> RefGatlingGunAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<GatlingGunDetect>& t);
};
