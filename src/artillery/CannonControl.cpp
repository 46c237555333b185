/*
 * Moves and fires a gun for whoever has it. In each frame the player's stick lays it or his walk
 * tows it, while for a crew CannonAI calls Aim to turn it. FireShot and FireRocket serve both,
 * telling them apart by PlayerOperating, and spawn a projectile ahead of the barrel and push it
 * along its own forward. The player's shot clears PlayerReloaded and starts the reload routine in
 * CannonAI, which sets it again. Beside this, MainTimer measures the player's distance and puts
 * the brain and the body to rest outside ActivationRange.
 */
#include "artillery/CannonControl.h"

#include <algorithm>
#include <string>

#include "artillery/Bofors40mmControl.h"
#include "artillery/CannonAI.h"
#include "artillery/CannonProjectile.h"
#include "artillery/RocketProjectile.h"
#include "frame/RotatorGeneric.h"
#include "government/RegimeManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr float MuzzleAhead = 3.f;             // metres ahead of the barrel
constexpr float RecoilJolt = 6000.f;
constexpr float CheckPeriod = 4.f, CheckPeriodFlying = 1.f;

bool AntiAircraft(int type) { return type == 3 || type == 4; }

struct Laying {
    float Traverse, Elevation, Down, Up;       // degrees per second of full stick; stops in degrees
};

// The stops are unsigned: anti-aircraft guns reach 10 degrees down and 45 up, the others 15 either
// way.
Laying LayingOf(int type) { return AntiAircraft(type) ? Laying{25.f, 35.f, 10.f, 45.f} : Laying{10.f, 20.f, 15.f, 15.f}; }

void Push(Object& projectile, float force) {
    // The force follows the projectile's own forward, so the rotation given at the spawn decides
    // where it flies. Without a Rigidbody nothing is pushed.
    if (auto* body = projectile.GetComponent<Rigidbody>()) body->AddForce(projectile.GetTransform().Forward() * force);
}

// A body's place set at once; an object without one is moved by its transform.
void Place(Object& object, const Vector3& position, const Quaternion& rotation) {
    if (auto* body = object.GetComponent<Rigidbody>()) body->Teleport(position, rotation);
    else object.GetTransform().SetPositionAndRotation(position, rotation);
}

float RandomDegrees(int from, int to) { return static_cast<float>(Random::RangeInclusive(from, to)); }

} // namespace

void CannonControl::OnEnable() {
    StopAllRoutines();
    StartRoutine("MainTimer");
}

void CannonControl::OnStart() {
    SpawnArtillerists();
    // Kept for DisableUnit, EnableUnit and the recoil, which all skip a gun that has no body.
    CannonRigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    StartRoutine("MainTimer");
}

Routine CannonControl::MainTimer() {
    for (;;) {
        co_await Wait(MainTimerTime);
        CheckPlayerInArea();
        // The new period counts from the next wait, so after the player takes off up to 4 s can
        // pass before the checks come every second.
        MainTimerTime = PlayerMotor::Instance && PlayerMotor::Instance->Flying ? CheckPeriodFlying : CheckPeriod;
    }
}

void CannonControl::CheckPlayerInArea() {
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    // Comparing squares spares the root: with a range of 300, a player 299 m away gives 89401
    // against 90000 and is inside. Exactly at the range is outside.
    PlayerInArea = glm::dot(d, d) < ActivationRange * ActivationRange;
    if (PlayerInArea) EnableUnit();
    else DisableUnit();
}

void CannonControl::DisableUnit() {
    // The check comes round every few seconds; this keeps a gun already at rest from being put to
    // rest again.
    if (UnitDisabled) return;
    if (FromCannonAI) {
        FromCannonAI->SetEnabled(false);
        // The detector is an object of its own and may be in the middle of a pulse when the brain
        // is switched off, so it is hidden here.
        Show(FromCannonAI->Detection, false);
    }
    if (Rigidbody* body = CannonRigidbody.Get()) {
        // Without gravity and kinematic, the gun holds its place until EnableUnit reverses these
        // steps.
        body->UseGravity = false;
        body->IsKinematic = true;
        body->Sleep();
    }
    UnitDisabled = true;
}

void CannonControl::EnableUnit() {
    if (!UnitDisabled) return;
    // Switching the brain on restarts its loop, which begins with a wait, so the crew do not fire
    // the moment the player comes into range.
    if (FromCannonAI) FromCannonAI->SetEnabled(true);
    if (Rigidbody* body = CannonRigidbody.Get()) {
        body->UseGravity = true;
        body->IsKinematic = false;
        body->WakeUp();
    }
    UnitDisabled = false;
}

// Two of the side's artillery soldiers on one spot behind the gun; their own sensors take the slots.
void CannonControl::SpawnArtillerists() {
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime) return;
    // A spawn that yields nothing leaves SoldierArtillery as it was.
    if (ObjectRef soldier = regime->SpawnArtillerists(GetObject(), Faction)) SoldierArtillery = soldier;
}

void CannonControl::OnFrame() {
    // Manning wins if both flags are set. With neither, the frame does nothing and the gun turns
    // only through Aim.
    if (PlayerOperating) Lay(Time::DeltaTime());
    else if (PlayerMoving) Tow();
}

// The left stick traverses the gun and elevates the barrel between its stops; at a stop only the
// direction that leaves it moves the barrel.
void CannonControl::Lay(float dt) {
    const Laying lay = LayingOf(CannonType);
    const float h = PlayerMotor::h, v = PlayerMotor::v;
    const Vector3 gun = GetTransform().EulerAngles();
    const float heading = gun.y + h * dt * lay.Traverse;
    // Skipped while the stick is centred, so an idle frame does not teleport the body. The pitch
    // is kept and the roll is set to 0.
    if (h != 0.f) Place(GetObject(), GetTransform().Position(), Math::Euler({gun.x, heading, 0.f}));
    if (!BarrelObject) return;
    Transform& barrel = BarrelObject->GetTransform();
    const float e = barrel.EulerAngles().x;
    // Angles run from 0 to 360 and a raised barrel reads just under 360. With an upper stop of 45,
    // an angle of 350 is 10 degrees up and free, while 310 is past the stop at 315. The value 180
    // divides the two stops.
    const bool free = e < lay.Down || e > 360.f - lay.Up;
    const bool atUpperStop = e > 180.f && e <= 360.f - lay.Up;
    const bool atLowerStop = e >= lay.Down && e <= 180.f;
    // The test uses the angle before the step, so the barrel can pass a stop by one frame's
    // movement; the two stop cases then let it come back. A negative v raises the angle and so
    // lowers the barrel. The barrel takes the gun's new heading to stay in line with it.
    if (free || (atUpperStop && v < 0.f) || (atLowerStop && v > 0.f))
        barrel.SetEulerAngles({e - v * dt * lay.Elevation, heading, 0.f});
}

// The gun goes 2 m ahead of the player, facing his way, its wheels turning with his pace.
void CannonControl::Tow() {
    const Object* player = PlayerMotor::Player.Get();
    if (!player) return;
    const Transform& at = player->GetTransform();
    const Vector3 gun = GetTransform().EulerAngles();
    Place(GetObject(), at.Position() + 2.f * at.Forward(), Math::Euler({gun.x, PlayerMotor::RotationY, 0.f}));
    float speed = PlayerMotor::Instance ? PlayerMotor::Instance->Speed : 0.f;
    // Going backwards turns the wheels backwards; without a PlayerMotor the speed is 0 and they
    // stand still.
    if (PlayerMotor::v < 0.f) speed = -speed;
    for (RotatorGeneric* wheel : {FromRotatorGeneric.Get(), FromRotatorGeneric2.Get()})
        if (wheel) wheel->Speed = speed;
}

void CannonControl::FireShot(float fusetime) {
    // Tested before the reload starts, so a gun without a barrel does not lose its loaded state.
    if (!BarrelObject) return;
    if (PlayerOperating) {
        PlayerReloaded = false;
        // The routine belongs to CannonAI and runs there; after its wait it sets PlayerReloaded
        // and shows the fire button again.
        if (FromCannonAI) FromCannonAI->StartRoutine("PlayerReloadTimer");
    }
    const Transform& barrel = BarrelObject->GetTransform();
    const Vector3 angles = barrel.EulerAngles();
    if (ProjectileType == 4 && CannonCanisterShotPrefab) {
        constexpr float Ahead[] = {3.f, 3.25f, 3.5f, 3.5f};
        ObjectRef* balls[] = {&ProjectileCanister1, &ProjectileCanister2, &ProjectileCanister3, &ProjectileCanister4};
        for (int i = 0; i < 4; ++i) {
            // Each ball draws its own pitch and yaw, -3 to 2 whole degrees off the barrel, and its
            // own force below. The fuse time plays no part in canister.
            const Vector3 spread = angles + Vector3(RandomDegrees(-3, 2), RandomDegrees(-3, 2), RandomDegrees(-30, 29));
            Object* ball = Instantiate(CannonCanisterShotPrefab, barrel.Position() + barrel.Forward() * Ahead[i], Math::Euler(spread));
            *balls[i] = ball;
            if (ball) Push(*ball, static_cast<float>(Random::RangeInclusive(6000, 6499)));
        }
    } else if (ProjectileType == 4) {
        // a gun given no canister template fires none
    } else if (Object* shot = CannonShotPrefab ? Instantiate(CannonShotPrefab, barrel.Position() + barrel.Forward() * MuzzleAhead, barrel.Rotation()) : nullptr) {
        Projectile = shot;
        // These values go on the spawned shot, not the template, so they hold for this shot alone.
        if (auto* projectile = shot->GetComponent<CannonProjectile>()) {
            projectile->ProjectileType = ProjectileType;
            projectile->FuseTime = fusetime;
            if (NavalGun) projectile->ShotByShip = true;
            if (PlayerOperating) projectile->ShotByPlayer = true;   // canister is never his
        }
        Rigidbody* body = shot->GetComponent<Rigidbody>();
        if (ProjectileType == 1) {
            Push(*shot, Random::Range(54000.f, 55000.f));
        } else if (ProjectileType == 2) {
            if (CannonType == 1 || CannonType == 2) Push(*shot, Random::Range(49000.f, 50000.f));
            else if (CannonType == 3) Push(*shot, Random::Range(54000.f, 55000.f));
            else if (CannonType == 4) Push(*shot, Random::Range(32000.f, 35000.f));
            // The mass is replaced, but the drag is added to what the template already has.
            if (body) body->Mass = 5.f, body->Drag += 0.08f;
        } else if (ProjectileType == 3) {
            if (body) body->Mass = 6.f;
            Push(*shot, Random::Range(54000.f, 55000.f));
            if (body) body->Drag += 0.175f;
        }
    }
    // The player's shot kicks the gun and, on a type-3 gun, empties a shell of its clip; the crew's
    // shots do neither.
    if (PlayerOperating) {
        if (CannonRigidbody) CannonRigidbody->AddForce(GetTransform().Up() * RecoilJolt);
        if (CannonType == 3 && RefBofors40mmControl) RefBofors40mmControl->AmmoCycle();
    }
    // The effects show even when no projectile was spawned. Three delayed calls hide them again:
    // the two explosion effects after 1.5 s, the fire after 4 s and the lingering smoke after 5 s.
    for (const ObjectRef* effect : {&ChargeExplosionParticles, &ChargeExplosionForwardParticles, &ChargeSmokeLingerParticles,
                                    &ChargeFireParticles})
        Show(*effect, true);
    Invoke("SmokeLingerParticlesDisable", 5.f);
    Invoke("ParticlesDisable", 1.5f);
    Invoke("ChargeFireParticlesDisable", 4.f);
}

void CannonControl::FireRocket() {
    if (!BarrelObject) return;
    const bool smoke = FromCannonAI && FromCannonAI->UsingSmokeAmmo;
    // There is no falling back between the two: a smoke launch without its template fires nothing.
    const TemplateRef& prefab = smoke ? Wurfgranate41NebelPrefab : CannonShotPrefab;
    if (!prefab) return;
    const Transform& barrel = BarrelObject->GetTransform();
    Object* rocket = Instantiate(prefab, barrel.Position() + barrel.Forward() * MuzzleAhead,
                                 barrel.Rotation());
    if (!rocket) return;
    Projectile = rocket;
    Push(*rocket, Random::Range(9000.f, 10000.f));
    // A crew's rocket, and the player's when the type is 4, keep the ShotByPlayer their template
    // has. Unlike FireShot, this neither clears PlayerReloaded nor starts the reload.
    if (!PlayerOperating || ProjectileType == 4) return;
    if (auto* r = rocket->GetComponent<RocketProjectile>()) r->ShotByPlayer = true;
    else if (auto* p = rocket->GetComponent<CannonProjectile>()) p->ShotByPlayer = true;
}

// The crew turn the gun level onto the brain's target; the type-4 gun turns its top to a lead point.
void CannonControl::Aim() {
    const CannonAI* brain = FromCannonAI.Get();
    // CannonAI sets Opmode to 1 once it has a target, so a call made earlier leaves the gun as it
    // stands.
    if (!Crewed() || Opmode != 1 || !brain || !brain->TargetMain) return;
    const Transform& target = brain->TargetMain->GetTransform();
    const Vector3 from = GetTransform().Position();
    auto levelLook = [&](Vector3 point) {
        point.y = from.y;
        const Vector3 d = point - from;
        // The heading runs from +z towards +x: a target 10 m away along +x gives 90 degrees.
        return glm::degrees(std::atan2(d.x, d.z));
    };
    // Types 1 to 3 turn as a whole and are set level; type 4 turns only its top, and other types
    // are not turned here.
    if (CannonType >= 1 && CannonType <= 3) {
        Place(GetObject(), from, Math::Euler({0.f, levelLook(target.Position()), 0.f}));
    } else if (CannonType == 4 && HorizRotator) {
        // The lead lies 20 to 60 m along the way the target faces, whatever its speed, and is
        // drawn anew at each call.
        const Vector3 lead = target.Position() + target.Forward() * Random::Range(20.f, 60.f);
        HorizRotator->GetTransform().SetRotation(Math::Euler({0.f, levelLook(lead), 0.f}));
    }
}

void CannonControl::ParticlesDisable() {
    Show(ChargeExplosionParticles, false);
    Show(ChargeExplosionForwardParticles, false);
}

void CannonControl::SmokeLingerParticlesDisable() { Show(ChargeSmokeLingerParticles, false); }

void CannonControl::ChargeFireParticlesDisable() { Show(ChargeFireParticles, false); }

void CannonControl::Describe(TypeInfo<CannonControl>& t) {
    using C = CannonControl;
    t.Field("FromCannonAI", &C::FromCannonAI)
        .Field("PlayerOperating", &C::PlayerOperating)
        .Field("PlayerMoving", &C::PlayerMoving)
        .Field("PlayerReloaded", &C::PlayerReloaded)
        .Field("NavalGun", &C::NavalGun)
        .Field("CannonRigidbody", &C::CannonRigidbody)
        .Field("BarrelObject", &C::BarrelObject)
        .Field("CannonType", &C::CannonType)
        .Field("ProjectileType", &C::ProjectileType)
        .Field("ProjectilesExplodeOnImpact", &C::ProjectilesExplodeOnImpact)
        .Field("Faction", &C::Faction)
        .Field("AntiTankGun", &C::AntiTankGun)
        .Field("Opmode", &C::Opmode)
        .Field("Destroyed", &C::Destroyed)
        .Field("CannonShotPrefab", &C::CannonShotPrefab)
        .Field("Wurfgranate41NebelPrefab", &C::Wurfgranate41NebelPrefab)
        .Field("CannonCanisterShotPrefab", &C::CannonCanisterShotPrefab)
        .Field("Projectile", &C::Projectile)
        .Field("ProjectileCanister1", &C::ProjectileCanister1)
        .Field("ProjectileCanister2", &C::ProjectileCanister2)
        .Field("ProjectileCanister3", &C::ProjectileCanister3)
        .Field("ProjectileCanister4", &C::ProjectileCanister4)
        .Field("ChargeExplosionParticles", &C::ChargeExplosionParticles)
        .Field("ChargeExplosionForwardParticles", &C::ChargeExplosionForwardParticles)
        .Field("ChargeSmokeLingerParticles", &C::ChargeSmokeLingerParticles)
        .Field("ChargeFireParticles", &C::ChargeFireParticles)
        .Field("CrewPosArtillerist", &C::CrewPosArtillerist)
        .Field("CrewPosGunner", &C::CrewPosGunner)
        .Field("CrewArtillerist", &C::CrewArtillerist)
        .Field("CrewGunner", &C::CrewGunner)
        .Field("FromRotatorGeneric", &C::FromRotatorGeneric)
        .Field("FromRotatorGeneric2", &C::FromRotatorGeneric2)
        .Field("RefBofors40mmControl", &C::RefBofors40mmControl)
        .Field("HorizRotator", &C::HorizRotator)
        .Field("ArtillerySightCamera", &C::ArtillerySightCamera)
        .Field("MainTimerTime", &C::MainTimerTime)
        .Field("ActivationRange", &C::ActivationRange)
        .Field("PlayerInArea", &C::PlayerInArea)
        .Field("UnitDisabled", &C::UnitDisabled)
        .Field("SoldierArtillery", &C::SoldierArtillery);
    // The delayed calls in FireShot name their methods by these strings, so the two have to change
    // together.
    t.Method("FireRocket", &C::FireRocket)
        .Method("Aim", &C::Aim)
        .Method("FireShell", &C::FireShell)
        .Method("FireCaseShot", &C::FireCaseShot)
        .Method("FireCanister", &C::FireCanister)
        .Method("ParticlesDisable", &C::ParticlesDisable)
        .Method("SmokeLingerParticlesDisable", &C::SmokeLingerParticlesDisable)
        .Method("ChargeFireParticlesDisable", &C::ChargeFireParticlesDisable);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(CannonControl);
