/*
 * Registers the wall section component, which exposes no fields or methods.
 */
#include "government/PrisonWallControl.h"

#include "platform/Describe.h"

void PrisonWallControl::Describe(TypeInfo<PrisonWallControl>&) {}

REGISTER_COMPONENT(PrisonWallControl);
