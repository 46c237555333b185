#pragma once
#include <vector>

#include "platform/Component.h"

class RotatorGeneric;

// A heavy gun (kind 1 of the artillery manager): its side, crew places and the player's hold on
// it. Laying, firing and its shells are the artillery's.
class Gun42PounderControl : public Component {
public:
    bool Dahlgren = false;                     // the naval pattern
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    ObjectRef CrewGunner, CrewArtillerist;
    ObjectRef CrewPosGunner, CrewPosArtillerist;
    bool PlayerOperating = false;
    bool PlayerMoving = false;
    int ProjectileType = 1;                    // 1 solid shot, 2 shell, 3 case shot, 4 canister
    ObjectRef ArtillerySightCamera;
    std::vector<Ref<RotatorGeneric>> WheelRotators;

    static void Describe(TypeInfo<Gun42PounderControl>& t);
};
