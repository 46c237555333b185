#include "artillery/CannonProjectile.h"

#include "platform/Describe.h"

void CannonProjectile::Describe(TypeInfo<CannonProjectile>& t) { t.Field("ShotByPlayer", &CannonProjectile::ShotByPlayer); }

REGISTER_COMPONENT(CannonProjectile);
