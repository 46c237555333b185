#pragma once
#include "platform/Component.h"

class GatlingGunControl;

// A mounted machine gun's brain, switched on with its gun (a propeller sledge's by the vehicle AI)
// and stopped for good when its gunner dies. How it picks and engages targets is the artillery's.
class GatlingGunAI : public Component {
public:
    Ref<GatlingGunControl> RefGatlingGunControl;

    void StopAI();

    static void Describe(TypeInfo<GatlingGunAI>& t);
};
