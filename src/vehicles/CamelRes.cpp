/*
 * Registers the component with an empty description, so no member is exposed.
 */
#include "vehicles/CamelRes.h"

#include "platform/Describe.h"

void CamelRes::Describe(TypeInfo<CamelRes>&) {}

REGISTER_COMPONENT(CamelRes);
