/*
 * Registers the component, giving its type description no fields or methods.
 */
#include "vehicles/GoatDrinking.h"

#include "platform/Describe.h"

void GoatDrinking::Describe(TypeInfo<GoatDrinking>&) {}

REGISTER_COMPONENT(GoatDrinking);
