/*
 * Publishes the anti-tank kit's fields by name, so they can be filled from data, and registers the
 * component.
 */
#include "infantry/SoldierAT.h"

#include "platform/Describe.h"

void SoldierAT::Describe(TypeInfo<SoldierAT>& t) {
    t.Field("AntiTankGunIsReady", &SoldierAT::AntiTankGunIsReady)
        .Field("L39ProjectilePrefab", &SoldierAT::L39ProjectilePrefab)
        .Field("L39Projectile", &SoldierAT::L39Projectile);
}

REGISTER_COMPONENT(SoldierAT);
