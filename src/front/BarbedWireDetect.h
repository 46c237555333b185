#pragma once
#include "platform/Component.h"

class BarbedWireControl;

// The wire's sensor, a little wider than the wire: each soldier of either side who comes into it
// is hurt by the wire, and the player loses 5 to 15 health, once each time he comes in.
class BarbedWireDetect : public Component {
public:
    Ref<BarbedWireControl> RefBarbedWireControl;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<BarbedWireDetect>& t);
};
