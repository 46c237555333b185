#include "artillery/CannonShellDmgCol.h"

#include "platform/Describe.h"

void CannonShellDmgCol::Describe(TypeInfo<CannonShellDmgCol>& t) { t.Field("ShotByPlayer", &CannonShellDmgCol::ShotByPlayer); }

REGISTER_COMPONENT(CannonShellDmgCol);
