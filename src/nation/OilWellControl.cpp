/*
 * Registers a component that describes no fields, methods or routines.
 */
#include "nation/OilWellControl.h"

#include "platform/Describe.h"

void OilWellControl::Describe(TypeInfo<OilWellControl>&) {}

REGISTER_COMPONENT(OilWellControl);
