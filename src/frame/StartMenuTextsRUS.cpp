/*
 * Registers the empty marker component, which has no fields to describe.
 */
#include "frame/StartMenuTextsRUS.h"

#include "platform/Describe.h"

void StartMenuTextsRUS::Describe(TypeInfo<StartMenuTextsRUS>&) {}

REGISTER_COMPONENT(StartMenuTextsRUS);
