#pragma once
#include <vector>

#include "platform/Component.h"

class RotatorGeneric;

// A field, anti-tank, anti-aircraft or rocket-launcher gun (kind 0 of the artillery manager): its
// type, side, crew places and the player's hold on it. Laying, firing and its shells are the
// artillery's.
class CannonControl : public Component {
public:
    int CannonType = 1;                        // 1 field or anti-tank gun, 2 howitzer, 3 and 4 anti-aircraft, 5 rocket launcher gun
    bool AntiTankGun = false;
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    ObjectRef CrewGunner, CrewArtillerist;     // who holds each crew place
    ObjectRef CrewPosGunner, CrewPosArtillerist;   // where each crew member stands
    bool PlayerOperating = false;
    bool PlayerMoving = false;                 // the player pushes it by hand
    int ProjectileType = 1;                    // 1 solid shot, 2 shell, 3 case shot, 4 canister
    ObjectRef ArtillerySightCamera;            // shown while the player looks through the sight
    std::vector<Ref<RotatorGeneric>> WheelRotators;   // turn while it is pushed

    static void Describe(TypeInfo<CannonControl>& t);
};
