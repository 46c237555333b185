#include "artillery/RocketProjectile.h"

#include "artillery/ArtilleryManager.h"
#include "artillery/FlarePistolProjectileControl.h"
#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/World.h"

namespace {
constexpr int SignalFlare = 3;
constexpr float FlareLifetime = 90.f;          // seconds from launch
constexpr float RocketLifetime = 15.f;
} // namespace

void RocketProjectile::OnStart() {
    if (ProjectileType != SignalFlare) {
        Invoke("SelfDestruct", RocketLifetime);
        return;
    }
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    if (const ObjectRef& flare = soviet ? FlareEffectRUS : FlareEffectFIN) flare->SetActive(true);
    Invoke("SelfDestruct", FlareLifetime);
}

void RocketProjectile::OnCollisionEnter(const Collision&) {
    if (ProjectileType != SignalFlare || burst) return;
    burst = true;
    if (RefFlarePistolProjectileControl) RefFlarePistolProjectileControl->MarkPosition();
    if (ArtilleryManager* marks = ArtilleryManager::Instance) {
        marks->PlayerMarkPosActive = true;
        marks->DelayMarkPosNull();
    }
    // ... the aircraft manager's air-support mark comes with the air-support runs.
}

void RocketProjectile::SelfDestruct() { Destroy(&GetObject()); }

void RocketProjectile::Describe(TypeInfo<RocketProjectile>& t) {
    t.Field("ProjectileType", &RocketProjectile::ProjectileType)
        .Field("ShotByPlayer", &RocketProjectile::ShotByPlayer)
        .Field("ShotByShip", &RocketProjectile::ShotByShip)
        .Field("FuseTime", &RocketProjectile::FuseTime)
        .Field("RefFlarePistolProjectileControl", &RocketProjectile::RefFlarePistolProjectileControl)
        .Field("FlareEffectFIN", &RocketProjectile::FlareEffectFIN)
        .Field("FlareEffectRUS", &RocketProjectile::FlareEffectRUS);
    t.Method("SelfDestruct", &RocketProjectile::SelfDestruct);
}

REGISTER_COMPONENT(RocketProjectile);
