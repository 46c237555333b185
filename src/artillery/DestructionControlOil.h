#pragma once
#include "platform/Component.h"

// An oil installation or gas bottle that can be shot to pieces. Its blast and fire are the
// artillery's.
class DestructionControlOil : public Component {
public:
    float HP = 100.f;
    bool GasBottle = false;                    // only gas bottles take damage from bullets

    // At 0 hit points or below the installation is destroyed.
    void InflictDamageUpdateHP(float damage);

    static void Describe(TypeInfo<DestructionControlOil>& t);
};
