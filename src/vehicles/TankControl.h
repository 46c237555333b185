#pragma once
#include "platform/Component.h"

// The generic vehicle's state: type flags and hit points. Its damage update, fuel, crew, riders and
// weapons are the vehicle subsystem's.
class TankControl : public Component {
public:
    float HP = 100.f;              // grenades and mines lower it directly
    bool Destroyed = false;        // a destroyed vehicle is no target
    bool FlameTank = false;        // a flame-thrower vehicle
    int Type = 0;                  // vehicle type; 5 can carry soldiers aboard
    bool Passive = false;          // set when its brain is stopped

    static void Describe(TypeInfo<TankControl>& t);
};
