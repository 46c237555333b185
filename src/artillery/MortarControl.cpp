#include "artillery/MortarControl.h"

#include "platform/Describe.h"

void MortarControl::Describe(TypeInfo<MortarControl>& t) {
    t.Field("Faction", &MortarControl::Faction)
        .Field("CrewGunner", &MortarControl::CrewGunner)
        .Field("CrewArtillerist", &MortarControl::CrewArtillerist)
        .Field("PlayerOperating", &MortarControl::PlayerOperating);
}

REGISTER_COMPONENT(MortarControl);
