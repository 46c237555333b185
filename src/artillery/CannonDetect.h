#pragma once
#include "platform/Component.h"

class CannonAI;
class CannonControl;

// A field gun's detector: while it is on it lists the enemy soldiers, live enemy vehicles, crewed
// enemy guns and the player on the enemy side that enter it for the crew brain. A gun of neither
// side lists nothing.
class CannonDetect : public Component {
public:
    Ref<CannonControl> FromCannonControl;
    Ref<CannonAI> FromCannonAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<CannonDetect>& t);
};
