#include "nation/OilRefinery.h"

#include "platform/Describe.h"

void OilRefinery::Describe(TypeInfo<OilRefinery>& t) {
    t.Field("Damaged", &OilRefinery::Damaged).Field("Faction", &OilRefinery::Faction);
}

REGISTER_COMPONENT(OilRefinery);
