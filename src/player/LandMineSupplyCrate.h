#pragma once
#include "platform/Component.h"

// A land-mine crate (its object is tagged "LandMineSupply"): only its stock; the player's sensor
// and tool belt do the offering and taking.
class LandMineSupplyCrate : public Component {
public:
    int MinesInCrate = 0;

    static void Describe(TypeInfo<LandMineSupplyCrate>& t);
};
