#include "artillery/Gun42PounderControl.h"

#include "frame/RotatorGeneric.h"
#include "platform/Describe.h"

void Gun42PounderControl::Describe(TypeInfo<Gun42PounderControl>& t) {
    t.Field("Dahlgren", &Gun42PounderControl::Dahlgren)
        .Field("Faction", &Gun42PounderControl::Faction)
        .Field("CrewGunner", &Gun42PounderControl::CrewGunner)
        .Field("CrewArtillerist", &Gun42PounderControl::CrewArtillerist)
        .Field("CrewPosGunner", &Gun42PounderControl::CrewPosGunner)
        .Field("CrewPosArtillerist", &Gun42PounderControl::CrewPosArtillerist)
        .Field("PlayerOperating", &Gun42PounderControl::PlayerOperating)
        .Field("PlayerMoving", &Gun42PounderControl::PlayerMoving)
        .Field("ProjectileType", &Gun42PounderControl::ProjectileType)
        .Field("ArtillerySightCamera", &Gun42PounderControl::ArtillerySightCamera)
        .Field("WheelRotators", &Gun42PounderControl::WheelRotators);
}

REGISTER_COMPONENT(Gun42PounderControl);
