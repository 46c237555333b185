#pragma once
#include "platform/Component.h"

// A rocket battery (kind 4 of the artillery manager): its side, crew places and the player's hold
// on it. Aiming, firing and its rockets are the artillery's.
class RocketControl : public Component {
public:
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    ObjectRef CrewGunner, CrewArtillerist;
    bool PlayerOperating = false;

    static void Describe(TypeInfo<RocketControl>& t);
};
