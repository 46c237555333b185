#pragma once
#include "platform/Component.h"

class OfficerAI;
class OfficerAT;

// An anti-tank officer's vehicle sensor: each enemy vehicle that touches it, not wrecked, goes once
// into the kit's list.
class OfficerVehicleDetectAT : public Component {
public:
    Ref<OfficerAI> RefOfficerAI;
    Ref<OfficerAT> RefOfficerAT;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<OfficerVehicleDetectAT>& t);
};
