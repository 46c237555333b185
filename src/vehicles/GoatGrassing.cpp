/*
 * Registers the component by name; the type description is left empty.
 */
#include "vehicles/GoatGrassing.h"

#include "platform/Describe.h"

void GoatGrassing::Describe(TypeInfo<GoatGrassing>&) {}

REGISTER_COMPONENT(GoatGrassing);
