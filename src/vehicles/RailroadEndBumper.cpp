/*
 * Registers a component that has no fields or methods to describe.
 */
#include "vehicles/RailroadEndBumper.h"

#include "platform/Describe.h"

void RailroadEndBumper::Describe(TypeInfo<RailroadEndBumper>&) {}

REGISTER_COMPONENT(RailroadEndBumper);
