#pragma once
#include "platform/Component.h"

// Marks the zone of one sector of the front (its object carries the tag "Sector"). It does
// nothing itself: the player's proximity sensor reads the number as he walks in and out.
class SectorControl : public Component {
public:
    int SectorNr = 0;                          // 1..124, the build index of the sector's terrain scene

    static void Describe(TypeInfo<SectorControl>& t);
};
