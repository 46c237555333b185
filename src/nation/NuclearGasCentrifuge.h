#pragma once
#include "platform/Component.h"

// Marks the reactor site's gas-centrifuge building.
class NuclearGasCentrifuge : public Component {
public:
    static void Describe(TypeInfo<NuclearGasCentrifuge>& t);
};
