#pragma once
#include "platform/Component.h"

class CannonAI;
class CannonControl;

// An anti-aircraft gun's sensor for aircraft: enemy aircraft in flight that enter it join the gun
// AI's targets, once each. Laying on them and firing are the gun's.
class AirplaneDetectAA : public Component {
public:
    Ref<CannonControl> RefCannonControl;       // for its side
    Ref<CannonAI> RefCannonAI;                 // whose Targets it fills

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<AirplaneDetectAA>& t);
};
