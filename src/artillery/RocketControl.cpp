#include "artillery/RocketControl.h"

#include "platform/Describe.h"

void RocketControl::Describe(TypeInfo<RocketControl>& t) {
    t.Field("Faction", &RocketControl::Faction)
        .Field("CrewGunner", &RocketControl::CrewGunner)
        .Field("CrewArtillerist", &RocketControl::CrewArtillerist)
        .Field("PlayerOperating", &RocketControl::PlayerOperating);
}

REGISTER_COMPONENT(RocketControl);
