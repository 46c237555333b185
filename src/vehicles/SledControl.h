#pragma once
#include "platform/Component.h"

// One sled: whether the player rides it. Driving it is the vehicle subsystem's.
class SledControl : public Component {
public:
    bool PlayerRiding = false;

    static void Describe(TypeInfo<SledControl>& t);
};
