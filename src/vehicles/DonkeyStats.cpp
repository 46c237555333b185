/*
 * Registers the component by name, with no members to describe.
 */
#include "vehicles/DonkeyStats.h"

#include "platform/Describe.h"

void DonkeyStats::Describe(TypeInfo<DonkeyStats>&) {}

REGISTER_COMPONENT(DonkeyStats);
