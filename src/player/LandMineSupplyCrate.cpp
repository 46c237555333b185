/*
 * Registers the crate component and exposes its mine stock by name.
 */
#include "player/LandMineSupplyCrate.h"

#include "platform/Describe.h"

void LandMineSupplyCrate::Describe(TypeInfo<LandMineSupplyCrate>& t) {
    t.Field("MinesInCrate", &LandMineSupplyCrate::MinesInCrate);
}

REGISTER_COMPONENT(LandMineSupplyCrate);
