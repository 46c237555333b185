#pragma once
#include "platform/Component.h"

// A machine gun on a mount (kind 3 of the artillery manager): its side, its one crew place and the
// player's hold on it, and its muzzle effects. Its fire and bullets are the artillery's.
class GatlingGunControl : public Component {
public:
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    ObjectRef CrewGunner;
    ObjectRef BarrelObject;                    // the player is parented to it while he mans the gun
    bool PlayerOperating = false;
    bool PlayerMoving = false;                 // set by the HUD's move button
    ObjectRef FireParticles, SmokeParticles;   // muzzle flash and smoke, flashed per vehicle machine-gun shot

    static void Describe(TypeInfo<GatlingGunControl>& t);
};
