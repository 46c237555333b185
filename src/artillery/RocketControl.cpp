/*
 * Turns, tilts and fires a rocket battery for either the player or its crew. Each frame the
 * player's stick goes to Lay while he operates the battery, or else to Push while he moves it. The
 * crew's side comes from RocketAI, which sets Opmode, calls Aim to turn the battery and later
 * calls FireShot. Both sides share FireShot, where PlayerOperating decides whether the shot counts
 * as the player's and starts his reload.
 */
#include "artillery/RocketControl.h"

#include <cmath>

#include "artillery/GunCarry.h"
#include "artillery/RocketAI.h"
#include "artillery/RocketProjectile.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {
constexpr float LaunchPush = 2000.f;
constexpr float Traverse = 10.f, Tilt = 20.f;  // degrees per second of full stick
constexpr float TiltStop = 15.f;               // degrees either side of level

} // namespace

void RocketControl::OnFrame() {
    if (PlayerOperating) Lay(Time::DeltaTime());
    else if (PlayerMoving) Push();
}

// The stick turns the battery and tilts the rail 15 degrees either side of level; past a stop only
// the push back into the free range acts.
void RocketControl::Lay(float dt) {
    const float h = PlayerMotor::h, v = PlayerMotor::v;
    const Vector3 a = GetTransform().EulerAngles();
    // Full stick over a 0.02 s frame turns the battery 0.2 degrees. A battery that has rolled is
    // placed again even with the stick at rest, which sets its roll back to 0.
    if (h != 0.f || a.z != 0.f) gun_carry::Place(GetObject(), GetTransform().Position(), Math::Euler({a.x, a.y + h * dt * Traverse, 0.f}));
    if (!BarrelObject) return;
    Transform& rail = BarrelObject->GetTransform();
    const float e = rail.EulerAngles().x;
    const float c = v * dt * Tilt;
    // Angles read from 0 to 360, so a rail tilted to -10 reads 350. The free range is thus below
    // 15 or above 345, and 180 divides what lies past one stop from what lies past the other.
    const bool free = e < TiltStop || e > 360.f - TiltStop;
    const bool pastUp = e > 180.f && e <= 360.f - TiltStop;
    const bool pastDown = e >= TiltStop && e <= 180.f;
    // A step may overshoot: from 14.9 a full stick over 0.02 s adds 0.4 and gives 15.3. From there
    // only a negative v acts, until the rail is under 15 again.
    if (free || (pastUp && v > 0.f) || (pastDown && v < 0.f)) rail.SetEulerAngles({e + c, rail.EulerAngles().y, 0.f});
}

void RocketControl::Push() {
    gun_carry::RideAhead(GetObject());
}

// Only kinds 1 and 2 launch; the shot does not ask for a crew.
void RocketControl::FireShot(float fusetime) {
    if (PlayerOperating) {
        // PlayerReloadTimer sets this true again after its wait.
        PlayerReloaded = false;
        if (FromRocketAI) FromRocketAI->StartRoutine("PlayerReloadTimer");
    }
    // The rocket starts from the resting one's place and heading, or from the battery itself where
    // there is no such model.
    const Transform& origin = RocketPassive ? RocketPassive->GetTransform() : GetTransform();
    const TemplateRef* prefab = ProjectileType == 1 ? &RocketPrefabCSA : ProjectileType == 2 ? &RocketPrefabUnion : nullptr;
    Object* rocket = prefab && *prefab ? Instantiate(*prefab, origin.Position(), origin.Rotation()) : nullptr;
    Projectile = rocket;
    // Without a rocket the resting one stays in view and no smoke or fire is shown.
    if (!rocket) return;
    Show(RocketPassive, false);
    if (auto* r = rocket->GetComponent<RocketProjectile>()) {
        // The push goes to the body the projectile itself names; a template without a
        // RocketProjectile is pushed through its own Rigidbody below and gets no fuse or shooter.
        if (Rigidbody* body = r->ProjectileRigidbody.Get()) body->AddForce(rocket->GetTransform().Forward() * LaunchPush);
        r->ProjectileType = ProjectileType;
        r->FuseTime = fusetime;
        if (NavalGun) r->ShotByShip = true;
        if (PlayerOperating) r->ShotByPlayer = true;
    } else if (auto* body = rocket->GetComponent<Rigidbody>()) {
        body->AddForce(rocket->GetTransform().Forward() * LaunchPush);
    }
    Show(ChargeSmokeLingerParticles, true);
    Show(ChargeFireParticles, true);
    // Both effects are off again before the player's shortest reload of 8 s has passed.
    Invoke("SmokeLingerParticlesDisable", 5.f);
    Invoke("ChargeFireParticlesDisable", 4.f);
}

// The crew turns the battery level toward its target.
void RocketControl::Aim() {
    const RocketAI* crew = FromRocketAI.Get();
    if ((!CrewGunner && !CrewArtillerist) || Opmode != 1 || !crew || !crew->TargetMain) return;
    const Vector3 from = GetTransform().Position();
    Vector3 d = crew->TargetMain->GetTransform().Position() - from;
    d.y = 0.f;
    // A target straight above or below gives no heading; atan2 of two zeros would swing the
    // battery round to 0.
    if (d.x == 0.f && d.z == 0.f) return;
    // With x first, atan2 measures the heading from the z axis: a target 10 m along x and 10 m
    // along z gives 45 degrees, one along x alone gives 90.
    gun_carry::Place(GetObject(), from, Math::Euler({0.f, glm::degrees(std::atan2(d.x, d.z)), 0.f}));
}

void RocketControl::SmokeLingerParticlesDisable() { Show(ChargeSmokeLingerParticles, false); }

void RocketControl::ChargeFireParticlesDisable() { Show(ChargeFireParticles, false); }

void RocketControl::Describe(TypeInfo<RocketControl>& t) {
    using R = RocketControl;
    t.Field("FromRocketAI", &R::FromRocketAI)
        .Field("PlayerOperating", &R::PlayerOperating)
        .Field("PlayerMoving", &R::PlayerMoving)
        .Field("PlayerReloaded", &R::PlayerReloaded)
        .Field("NavalGun", &R::NavalGun)
        .Field("BarrelObject", &R::BarrelObject)
        .Field("ProjectileType", &R::ProjectileType)
        .Field("Faction", &R::Faction)
        .Field("UnionHaleType", &R::UnionHaleType)
        .Field("Opmode", &R::Opmode)
        .Field("Destroyed", &R::Destroyed)
        .Field("RocketPrefabCSA", &R::RocketPrefabCSA)
        .Field("RocketPrefabUnion", &R::RocketPrefabUnion)
        .Field("RocketPassive", &R::RocketPassive)
        .Field("Projectile", &R::Projectile)
        .Field("ChargeSmokeLingerParticles", &R::ChargeSmokeLingerParticles)
        .Field("ChargeFireParticles", &R::ChargeFireParticles)
        .Field("CrewPosArtillerist", &R::CrewPosArtillerist)
        .Field("CrewPosGunner", &R::CrewPosGunner)
        .Field("CrewArtillerist", &R::CrewArtillerist)
        .Field("CrewGunner", &R::CrewGunner);
    // The two effect methods are booked by these names in FireShot, so the strings must stay the
    // same in both places.
    t.Method("Aim", &R::Aim)
        .Method("SmokeLingerParticlesDisable", &R::SmokeLingerParticlesDisable)
        .Method("ChargeFireParticlesDisable", &R::ChargeFireParticlesDisable);
}

REGISTER_COMPONENT(RocketControl);
