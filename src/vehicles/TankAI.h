#pragma once
#include "platform/Component.h"

// A vehicle's brain: its side, its target and whether its machine gun is manned. Its modes and
// target choice are the vehicle subsystem's.
class TankAI : public Component {
public:
    int Faction = 1;               // faction code: 1 Finnish side, 2 Soviet side, others in the nation layer
    ObjectRef TargetMain;
    bool MG_GunnerPresent = false;

    // Stops the brain's timers, makes the vehicle passive and switches the brain off.
    void StopAI();
    void TruckMacgineGunnerDead();

    static void Describe(TypeInfo<TankAI>& t);
};
