#pragma once
#include "platform/Component.h"

// One horse's state as riders, bullets and blades see it, and its death. Its motor and brain are
// the vehicle subsystem's.
class HorseControl : public Component {
public:
    bool Mounted = false;              // it carries a rider
    bool PlayerIsRiding = false;
    float Health = 100.f;              // bullets and blades take 50
    ObjectRef BloodSplatterParticles;
    float CorpseTime = 60.f;           // seconds a dead horse lies before it is removed

    // Kills the horse once: the player comes off it, it drops where it stands and is removed later.
    void HorseDeath();

    static void Describe(TypeInfo<HorseControl>& t);

private:
    bool dead = false;
};
