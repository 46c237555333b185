#pragma once
#include "platform/Component.h"

// An oil tank or, with its water flag, a water reservoir, as far as the stores read it: the
// water it holds. Filling and drawing come with the wells and the farms.
class OilTank : public Component {
public:
    bool WaterReservoir = false;
    float WaterStored = 0.f;
    bool Damaged = false;                      // set by its link when destroyed; nothing reads it

    void OnStart() override;

    static void Describe(TypeInfo<OilTank>& t);
};
