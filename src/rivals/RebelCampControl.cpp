#include "rivals/RebelCampControl.h"

#include "platform/Describe.h"

void RebelCampControl::Describe(TypeInfo<RebelCampControl>& t) {
    t.Field("Faction", &RebelCampControl::Faction);
}

REGISTER_COMPONENT(RebelCampControl);
