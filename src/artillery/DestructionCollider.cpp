/*
 * Registers an empty marker component with no fields to describe.
 */
#include "artillery/DestructionCollider.h"

#include "platform/Describe.h"

void DestructionCollider::Describe(TypeInfo<DestructionCollider>&) {}

REGISTER_COMPONENT(DestructionCollider);
