/*
 * Registers a component that carries no data and no behaviour.
 */
#include "nation/NuclearGasCentrifuge.h"

#include "platform/Describe.h"

void NuclearGasCentrifuge::Describe(TypeInfo<NuclearGasCentrifuge>&) {}

REGISTER_COMPONENT(NuclearGasCentrifuge);
