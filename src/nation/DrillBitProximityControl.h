#pragma once
#include "platform/Component.h"

class OilDrillingRig;

// The rig's sensor round its bit, switched on for a moment now and then: a field within it shows in
// the rock the rig reads.
class DrillBitProximityControl : public Component {
public:
    Ref<OilDrillingRig> RefOilDrillingRig;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<DrillBitProximityControl>& t);
};
