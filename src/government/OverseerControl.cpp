/*
 * Registers a component that exposes no fields or methods.
 */
#include "government/OverseerControl.h"

#include "platform/Describe.h"

void OverseerControl::Describe(TypeInfo<OverseerControl>&) {}

REGISTER_COMPONENT(OverseerControl);
