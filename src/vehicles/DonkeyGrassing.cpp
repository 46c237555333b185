/*
 * Registers the component under its name and describes no members.
 */
#include "vehicles/DonkeyGrassing.h"

#include "platform/Describe.h"

void DonkeyGrassing::Describe(TypeInfo<DonkeyGrassing>&) {}

REGISTER_COMPONENT(DonkeyGrassing);
