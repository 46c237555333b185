/*
 * Registers a component whose type description is empty, so it exposes no members.
 */
#include "infantry/SoldierDetectAT.h"

#include "platform/Describe.h"

void SoldierDetectAT::Describe(TypeInfo<SoldierDetectAT>&) {}

REGISTER_COMPONENT(SoldierDetectAT);
