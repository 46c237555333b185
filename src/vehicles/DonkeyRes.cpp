/*
 * Registers the component; its description stays empty, so nothing is exposed.
 */
#include "vehicles/DonkeyRes.h"

#include "platform/Describe.h"

void DonkeyRes::Describe(TypeInfo<DonkeyRes>&) {}

REGISTER_COMPONENT(DonkeyRes);
