/*
 * Registers the component and adds nothing to its type description.
 */
#include "vehicles/GoatStats.h"

#include "platform/Describe.h"

void GoatStats::Describe(TypeInfo<GoatStats>&) {}

REGISTER_COMPONENT(GoatStats);
