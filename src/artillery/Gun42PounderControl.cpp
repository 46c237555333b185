/*
 * Lays, moves and fires one gun, and gives each projectile the settings of its type. Each frame
 * the two player flags choose between laying by the stick and riding ahead of the player; Aim is a
 * separate call that turns the gun to the target its crew holds. FireShot takes the barrel's
 * position and angles as they stand, so laying has to come before it. It also shows the muzzle
 * effects and schedules their hiding by method name, so those strings must agree with the names
 * registered in Describe.
 */
#include "artillery/Gun42PounderControl.h"

#include <cmath>

#include "artillery/CannonProjectile.h"
#include "artillery/Gun42PounderAI.h"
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
// Force along the gun's own up axis, applied at a shot only while the player mans it.
constexpr float RecoilJolt = 6000.f;
constexpr float Traverse = 10.f, Elevation = 20.f;   // degrees per second of full stick
// The barrel's x angle grows downward and is read as 0 to 360, so the free range lies in two
// pieces: 0 up to 25, and above 345.
constexpr float LowerStop = 25.f, UpperStop = 15.f;  // degrees below and above level

// The push follows the projectile's own forward, so the rotation it was made with decides its line
// of flight. One without a body gets no push.
void Shove(Object& projectile, float force) {
    if (auto* body = projectile.GetComponent<Rigidbody>()) body->AddForce(projectile.GetTransform().Forward() * force);
}

// A body's place set at once; an object without one is moved by its transform.
void Place(Object& object, const Vector3& position, const Quaternion& rotation) {
    if (auto* body = object.GetComponent<Rigidbody>()) body->Teleport(position, rotation);
    else object.GetTransform().SetPositionAndRotation(position, rotation);
}

// Whole degrees with both ends included: (-3, 2) can give six values.
float RandomDegrees(int from, int to) { return static_cast<float>(Random::RangeInclusive(from, to)); }

} // namespace

void Gun42PounderControl::OnStart() { SpawnArtillerists(); }

// Two of the side's artillery soldiers on one spot behind the gun; their own sensors take the places.
void Gun42PounderControl::SpawnArtillerists() {
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime) return;
    // When the call gives no soldier, the reference to the one called before is kept.
    if (ObjectRef soldier = regime->SpawnArtillerists(GetObject(), Faction)) SoldierArtillery = soldier;
}

void Gun42PounderControl::OnFrame() {
    // Laying wins if both flags are set, so the gun is never laid and pushed in the same frame.
    if (PlayerOperating) Lay(Time::DeltaTime());
    else if (PlayerMoving) Push();
}

// The left stick traverses the gun and elevates the barrel between its stops; past a stop only the
// direction back into the free range moves the barrel.
void Gun42PounderControl::Lay(float dt) {
    const float h = PlayerMotor::h, v = PlayerMotor::v;
    const Vector3 gun = GetTransform().EulerAngles();
    // At full stick and a frame of 0.02 s the heading changes by 1 * 0.02 * 10 = 0.2 degrees.
    const float heading = gun.y + h * dt * Traverse;
    // A gun that is level sideways and gets no stick is left where its body has it. Any roll is
    // taken out even without stick, while the pitch is kept.
    if (h != 0.f || gun.z != 0.f) Place(GetObject(), GetTransform().Position(), Math::Euler({gun.x, heading, 0.f}));
    if (!BarrelObject) return;
    Transform& barrel = BarrelObject->GetTransform();
    const float e = barrel.EulerAngles().x;
    // The minus sign makes a forward push raise the barrel, because a smaller x angle points
    // higher.
    const float c = v * dt * -Elevation;
    const bool free = e < LowerStop || e > 360.f - UpperStop;
    // The circle is split at 180 to tell which stop was passed: 344 is past the upper one, 26 past
    // the lower one.
    const bool pastUpper = e > 180.f && e <= 360.f - UpperStop;
    const bool pastLower = e >= LowerStop && e <= 180.f;
    // A step may overshoot a stop, since the angle is tested before it is changed. At 344 only a
    // backward push works: with v = -1 and 0.02 s it adds 0.4 and gives 344.4, and a few more
    // frames bring it above 345, where both directions work again.
    if (free || (pastUpper && v < 0.f) || (pastLower && v > 0.f))
        barrel.SetEulerAngles({e + c, barrel.EulerAngles().y, 0.f});
}

// The gun goes 2 m ahead of the player, facing his way, its wheels turning with his pace.
void Gun42PounderControl::Push() {
    const Object* player = PlayerMotor::Player.Get();
    if (!player) return;
    const Transform& at = player->GetTransform();
    const Vector3 gun = GetTransform().EulerAngles();
    Place(GetObject(), at.Position() + 2.f * at.Forward(), Math::Euler({gun.x, PlayerMotor::RotationY, 0.f}));
    // Without a player motor the wheels are given speed 0 and do not keep their last one.
    if (RotatorGeneric* wheels = FromRotatorGeneric.Get()) wheels->Speed = PlayerMotor::Instance ? PlayerMotor::Instance->Speed : 0.f;
}

void Gun42PounderControl::FireShot(float fusetime) {
    if (PlayerOperating) {
        // The reload belongs to the player's shots alone; a crew's shot leaves this flag and the
        // routine untouched.
        PlayerReloaded = false;
        if (FromGun42PounderAI) FromGun42PounderAI->StartRoutine("PlayerReloadTimer");
    }
    if (!BarrelObject) {
        Log::ProgrammingError("Gun42PounderControl.FireShot: " + GetObject().Name + " has no BarrelObject");
        return;
    }
    const Transform& barrel = BarrelObject->GetTransform();
    const Vector3 angles = barrel.EulerAngles();
    Object* shot = nullptr;
    // Canister leaves shot null, so the fuse, mass and push steps meant for a single projectile
    // are all passed over, and Projectile keeps its earlier value.
    if (ProjectileType == 4) {
        if (CannonCanisterShotPrefab) {
            constexpr float Ahead[] = {3.f, 3.25f, 3.5f, 3.5f};
            ObjectRef* balls[] = {&ProjectileCanister1, &ProjectileCanister2, &ProjectileCanister3, &ProjectileCanister4};
            for (int i = 0; i < 4; ++i) {
                // Each ball gets its own deviation from the barrel's angles. With the barrel at x
                // 350, a draw of -3 gives 347, which sends that ball 3 degrees higher.
                const Vector3 spread = angles + Vector3(RandomDegrees(-3, 2), RandomDegrees(-3, 2), RandomDegrees(-30, 29));
                Object* ball = Instantiate(CannonCanisterShotPrefab, barrel.Position() + barrel.Forward() * Ahead[i], Math::Euler(spread));
                *balls[i] = ball;
            }
            // The force is drawn anew for each ball, so the four also differ in speed. A ball that
            // could not be made is skipped.
            for (ObjectRef* ball : balls)
                if (*ball) Shove(**ball, static_cast<float>(Random::RangeInclusive(6000, 6499)));
        }
    } else if (CannonShotPrefab) {
        shot = Instantiate(CannonShotPrefab, barrel.Position() + barrel.Forward() * MuzzleAhead, barrel.Rotation());
        Projectile = shot;
    }
    if (shot) {
        if (auto* projectile = shot->GetComponent<CannonProjectile>()) {
            // The projectile carries its own copy of the type and fuse, so a later change of
            // ammunition on the gun does not reach a shot already fired.
            projectile->ProjectileType = ProjectileType;
            projectile->FuseTime = fusetime;
            if (NavalGun) projectile->ShotByShip = true;
        }
        Rigidbody* body = shot->GetComponent<Rigidbody>();
        // Solid shot keeps the mass and drag of its prefab. Shell and case shot replace the mass
        // before the push and add to the prefab's drag after it. A type outside 1 to 3 gets no
        // push here.
        if (ProjectileType == 1) {
            Shove(*shot, Random::Range(54000.f, 55000.f));
        } else if (ProjectileType == 2) {
            if (body) body->Mass = 5.f;
            Shove(*shot, Random::Range(43000.f, 44000.f));
            if (body) body->Drag += 0.08f;
        } else if (ProjectileType == 3) {
            if (body) body->Mass = 6.f;
            Shove(*shot, Random::Range(54000.f, 55000.f));
            if (body) body->Drag += 0.175f;
        }
    }
    if (PlayerOperating) {
        if (auto* body = GetComponent<Rigidbody>()) body->AddForce(GetTransform().Up() * RecoilJolt);
        if (shot && ProjectileType != 4)
            if (auto* projectile = shot->GetComponent<CannonProjectile>()) projectile->ShotByPlayer = true;
    }
    for (const ObjectRef* effect : {&ChargeExplosionParticles, &ChargeExplosionForwardParticles, &ChargeSmokeLingerParticles,
                                    &ChargeFireParticles})
        Show(*effect, true);
    // The flash goes first at 1.5 s, the fire at 4 s and the smoke last at 5 s.
    Invoke("SmokeLingerParticlesDisable", 5.f);
    Invoke("ParticlesDisable", 1.5f);
    Invoke("ChargeFireParticlesDisable", 4.f);
}

void Gun42PounderControl::Aim() {
    const Gun42PounderAI* crew = FromGun42PounderAI.Get();
    // The gun must have at least one crew place filled, be in mode 1 and have a target; otherwise
    // it keeps its heading.
    if (!Crewed() || Opmode != 1 || !crew || !crew->TargetMain) return;
    const Vector3 from = GetTransform().Position();
    Vector3 d = crew->TargetMain->GetTransform().Position() - from;
    // Height is dropped so that only the bearing counts and the gun stays level. A target straight
    // above or below leaves no bearing, hence the return that follows.
    d.y = 0.f;
    if (d.x == 0.f && d.z == 0.f) return;
    // With x given before z, the angle runs from the z axis toward x: an offset of 10 in x and 10
    // in z gives 45 degrees, and one of 10 in x alone gives 90.
    Place(GetObject(), from, Math::Euler({0.f, glm::degrees(std::atan2(d.x, d.z)), 0.f}));
}

void Gun42PounderControl::ParticlesDisable() {
    Show(ChargeExplosionParticles, false);
    Show(ChargeExplosionForwardParticles, false);
}

void Gun42PounderControl::SmokeLingerParticlesDisable() { Show(ChargeSmokeLingerParticles, false); }

void Gun42PounderControl::ChargeFireParticlesDisable() { Show(ChargeFireParticles, false); }

void Gun42PounderControl::Describe(TypeInfo<Gun42PounderControl>& t) {
    using C = Gun42PounderControl;
    t.Field("FromGun42PounderAI", &C::FromGun42PounderAI)
        .Field("PlayerOperating", &C::PlayerOperating)
        .Field("PlayerMoving", &C::PlayerMoving)
        .Field("PlayerReloaded", &C::PlayerReloaded)
        .Field("NavalGun", &C::NavalGun)
        .Field("TrainGun", &C::TrainGun)
        .Field("Dahlgren", &C::Dahlgren)
        .Field("BarrelObject", &C::BarrelObject)
        .Field("ProjectileType", &C::ProjectileType)
        .Field("Faction", &C::Faction)
        .Field("Opmode", &C::Opmode)
        .Field("Destroyed", &C::Destroyed)
        .Field("CannonShotPrefab", &C::CannonShotPrefab)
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
        .Field("ArtillerySightCamera", &C::ArtillerySightCamera)
        .Field("SoldierArtillery", &C::SoldierArtillery);
    // The three disabling methods must stay listed under exactly the names that FireShot passes to
    // Invoke.
    t.Method("FireShell", &C::FireShell)
        .Method("FireCaseShot", &C::FireCaseShot)
        .Method("FireCanister", &C::FireCanister)
        .Method("Aim", &C::Aim)
        .Method("SpawnArtillerists", &C::SpawnArtillerists)
        .Method("ParticlesDisable", &C::ParticlesDisable)
        .Method("SmokeLingerParticlesDisable", &C::SmokeLingerParticlesDisable)
        .Method("ChargeFireParticlesDisable", &C::ChargeFireParticlesDisable);
}

REGISTER_COMPONENT(Gun42PounderControl);
