#pragma once
#include "platform/Component.h"

class TankMotor;

// A vehicle's distance switch. The switching is the vehicle subsystem's; others read the distance.
class TankCTRL : public Component {
public:
    float DistanceToPlayerSqr = 0.f;           // square metres
    Ref<TankMotor> RefTankMotor;

    static void Describe(TypeInfo<TankCTRL>& t);
};
