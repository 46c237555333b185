#include "artillery/CannonControl.h"

#include "frame/RotatorGeneric.h"
#include "platform/Describe.h"

void CannonControl::Describe(TypeInfo<CannonControl>& t) {
    t.Field("CannonType", &CannonControl::CannonType)
        .Field("AntiTankGun", &CannonControl::AntiTankGun)
        .Field("Faction", &CannonControl::Faction)
        .Field("CrewGunner", &CannonControl::CrewGunner)
        .Field("CrewArtillerist", &CannonControl::CrewArtillerist)
        .Field("CrewPosGunner", &CannonControl::CrewPosGunner)
        .Field("CrewPosArtillerist", &CannonControl::CrewPosArtillerist)
        .Field("PlayerOperating", &CannonControl::PlayerOperating)
        .Field("PlayerMoving", &CannonControl::PlayerMoving)
        .Field("ProjectileType", &CannonControl::ProjectileType)
        .Field("ArtillerySightCamera", &CannonControl::ArtillerySightCamera)
        .Field("WheelRotators", &CannonControl::WheelRotators);
}

REGISTER_COMPONENT(CannonControl);
