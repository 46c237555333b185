/*
 * Registers the component and leaves its type description without any entries.
 */
#include "vehicles/GasBottleControl.h"

#include "platform/Describe.h"

void GasBottleControl::Describe(TypeInfo<GasBottleControl>&) {}

REGISTER_COMPONENT(GasBottleControl);
