#include "artillery/CannonProjectile.h"

#include "air/AirplaneControl.h"
#include "platform/Describe.h"
#include "platform/Collider.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

namespace {
constexpr float Lifetime = 12.f;
constexpr float AircraftHitDamage = 25.f;
} // namespace

void CannonProjectile::OnStart() { Invoke("SelfDestruct", Lifetime); }

void CannonProjectile::OnCollisionEnter(const Collision& collision) {
    Object& struck = collision.GetObject();
    if (struck.Tag == "Airplane") {
        // The flight model runs the aircraft's hit-point update itself.
        if (auto* aircraft = struck.GetComponentInParent<AirplaneControl>()) {
            aircraft->HP -= AircraftHitDamage;
            if (ShotByPlayer) aircraft->DmgByplayer += AircraftHitDamage;
        }
        return;
    }
    if (struck.Tag != "Tank" || spent) return;
    TankControl* vehicle = struck.GetComponentInParent<TankControl>();
    if (!vehicle) return;
    const float damage = Random::Range(10.f, 20.f);
    vehicle->HP -= damage;
    if (ShotByPlayer) vehicle->DmgByplayer += damage;
    if (UnitWhichFired)
        if (TankAI* ai = struck.GetComponentInParent<TankAI>()) ai->TargetMain = UnitWhichFired;
    spent = true;                              // one vehicle hit per shell, not one per bounce
    vehicle->HpUpdate();
}

void CannonProjectile::SelfDestruct() { Destroy(&GetObject()); }

void CannonProjectile::Describe(TypeInfo<CannonProjectile>& t) {
    t.Field("ProjectileType", &CannonProjectile::ProjectileType)
        .Field("ShotByPlayer", &CannonProjectile::ShotByPlayer)
        .Field("UnitWhichFired", &CannonProjectile::UnitWhichFired)
        .Field("ProjectileRigidbody", &CannonProjectile::ProjectileRigidbody);
    t.Method("SelfDestruct", &CannonProjectile::SelfDestruct);
}

REGISTER_COMPONENT(CannonProjectile);
