#pragma once
#include "platform/Component.h"

class TankAI;

// A sensor of a vehicle's gun that the templates carry; it reports nothing.
class TankGunDetect : public Component {
public:
    Ref<TankAI> RefTankAI;

    static void Describe(TypeInfo<TankGunDetect>& t);
};
