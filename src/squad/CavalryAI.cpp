#include "squad/CavalryAI.h"

#include "platform/Describe.h"

void CavalryAI::Describe(TypeInfo<CavalryAI>& t) {
    t.Field("Faction", &CavalryAI::Faction).Field("CommandedByPlayer", &CavalryAI::CommandedByPlayer)
        .Field("Waypoint", &CavalryAI::Waypoint);
}

REGISTER_COMPONENT(CavalryAI);
