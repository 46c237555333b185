#pragma once
#include "platform/Component.h"

class CavalryAI;

// A rider's sensor, on while he is awake: living enemy soldiers and riders of his side's foe, and
// the player when he fights for that foe, go on the brain's target list once each.
class CavalryDetect : public Component {
public:
    Ref<CavalryAI> FromCavalryAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<CavalryDetect>& t);
};
