#pragma once
#include "platform/Component.h"

// A mortar (kind 2 of the artillery manager): its side, crew places and the player's hold on it.
// Aiming, firing and its bombs are the artillery's.
class MortarControl : public Component {
public:
    int Faction = 1;                           // 1 Finnish side, 2 Soviet side
    ObjectRef CrewGunner, CrewArtillerist;
    bool PlayerOperating = false;

    static void Describe(TypeInfo<MortarControl>& t);
};
