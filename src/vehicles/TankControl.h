#pragma once
#include "platform/Component.h"

// The generic vehicle's state: type flags, hit points and being wrecked at none left. Its wreck's
// looks, fuel, crew, riders and weapons are the vehicle subsystem's.
class TankControl : public Component {
public:
    float HP = 100.f;              // grenades and mines lower it directly
    bool Destroyed = false;        // a destroyed vehicle is no target
    bool FlameTank = false;        // a flame-thrower vehicle
    int Type = 0;                  // vehicle type; 5 can carry soldiers aboard
    bool Passive = false;          // set when its brain is stopped
    float PlayerDamage = 0.f;      // hit points the player took from it; 50 or more credits him the kill

    // At 0 hit points or below the vehicle is destroyed; HP stays at 0.
    void HpUpdate();

    static void Describe(TypeInfo<TankControl>& t);
};
