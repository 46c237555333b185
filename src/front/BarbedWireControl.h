#pragma once
#include "platform/Component.h"

// A run of barbed wire on the battlefield: a soldier who runs into it loses half or all of a full
// health, by the draw. Who touches it is its sensor's work (BarbedWireDetect).
class BarbedWireControl : public Component {
public:
    float DamageFactor = 1.f;                  // times the 50 or 100 a soldier loses

    void SoldierHitBarbedWire(Object& soldier);

    static void Describe(TypeInfo<BarbedWireControl>& t);
};
