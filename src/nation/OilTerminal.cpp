#include "nation/OilTerminal.h"

#include "platform/Describe.h"

void OilTerminal::Describe(TypeInfo<OilTerminal>&) {}

REGISTER_COMPONENT(OilTerminal);
