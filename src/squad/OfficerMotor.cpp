/*
 * Registers the component with an empty description, having no fields to list.
 */
#include "squad/OfficerMotor.h"

#include "platform/Describe.h"

void OfficerMotor::Describe(TypeInfo<OfficerMotor>&) {}

REGISTER_COMPONENT(OfficerMotor);
