#include "artillery/RocketControl.h"

#include "artillery/RocketProjectile.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"

namespace {
constexpr float LaunchPush = 2000.f;
} // namespace

void RocketControl::FireShot(float fusetime) {
    if (PlayerOperating) PlayerReloaded = false;
    const Transform& origin = RocketPassive ? RocketPassive->GetTransform() : GetTransform();
    const TemplateRef& prefab = ProjectileType == 2 ? RocketPrefabUnion : RocketPrefabCSA;
    Object* rocket = prefab ? Instantiate(prefab, origin.Position(), origin.Rotation()) : nullptr;
    Projectile = rocket;
    Show(RocketPassive, false);
    if (rocket) {
        if (auto* body = rocket->GetComponent<Rigidbody>()) body->AddForce(rocket->GetTransform().Forward() * LaunchPush);
        if (auto* r = rocket->GetComponent<RocketProjectile>()) {
            r->ProjectileType = ProjectileType;
            r->FuseTime = fusetime;
            if (NavalGun) r->ShotByShip = true;
            if (PlayerOperating) r->ShotByPlayer = true;
        }
    }
    Show(ChargeSmokeLingerParticles, true);
    Show(ChargeFireParticles, true);
    Invoke("SmokeLingerParticlesDisable", 5.f);
    Invoke("ChargeFireParticlesDisable", 4.f);
}

void RocketControl::SmokeLingerParticlesDisable() { Show(ChargeSmokeLingerParticles, false); }

void RocketControl::ChargeFireParticlesDisable() { Show(ChargeFireParticles, false); }

void RocketControl::Describe(TypeInfo<RocketControl>& t) {
    using R = RocketControl;
    t.Field("PlayerOperating", &R::PlayerOperating)
        .Field("PlayerReloaded", &R::PlayerReloaded)
        .Field("NavalGun", &R::NavalGun)
        .Field("BarrelObject", &R::BarrelObject)
        .Field("ProjectileType", &R::ProjectileType)
        .Field("Faction", &R::Faction)
        .Field("Destroyed", &R::Destroyed)
        .Field("RocketPrefabCSA", &R::RocketPrefabCSA)
        .Field("RocketPrefabUnion", &R::RocketPrefabUnion)
        .Field("RocketPassive", &R::RocketPassive)
        .Field("Projectile", &R::Projectile)
        .Field("ChargeSmokeLingerParticles", &R::ChargeSmokeLingerParticles)
        .Field("ChargeFireParticles", &R::ChargeFireParticles)
        .Field("CrewPosArtillerist", &R::CrewPosArtillerist)
        .Field("CrewPosGunner", &R::CrewPosGunner)
        .Field("CrewGunner", &R::CrewGunner)
        .Field("CrewArtillerist", &R::CrewArtillerist);
    t.Method("SmokeLingerParticlesDisable", &R::SmokeLingerParticlesDisable)
        .Method("ChargeFireParticlesDisable", &R::ChargeFireParticlesDisable);
}

REGISTER_COMPONENT(RocketControl);
