#include "artillery/GatlingGunControl.h"

#include "platform/Describe.h"

void GatlingGunControl::Describe(TypeInfo<GatlingGunControl>& t) {
    t.Field("Faction", &GatlingGunControl::Faction)
        .Field("CrewGunner", &GatlingGunControl::CrewGunner)
        .Field("BarrelObject", &GatlingGunControl::BarrelObject)
        .Field("PlayerOperating", &GatlingGunControl::PlayerOperating)
        .Field("PlayerMoving", &GatlingGunControl::PlayerMoving)
        .Field("FireParticles", &GatlingGunControl::FireParticles)
        .Field("SmokeParticles", &GatlingGunControl::SmokeParticles);
}

REGISTER_COMPONENT(GatlingGunControl);
