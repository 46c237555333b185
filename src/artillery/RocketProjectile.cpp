/*
 * Flies, bursts and clears away a launched rocket or signal flare. OnStart sets the removal
 * timers, OnFrame steers the rocket and runs down its fuse, and the fuse and the collisions that
 * set it off meet in ExplodeShell. ProjectileType selects the flight and burst behaviour and drops
 * to 0 at the burst, while Exploded shuts out later collisions and a second burst. The kind must
 * be set before OnStart, which reads it once to choose the lifetime. Direct hits are settled here;
 * wider damage is left to the blast object that the burst creates.
 */
#include "artillery/RocketProjectile.h"

#include <string>

#include "air/AirplaneManager.h"
#include "artillery/ArtilleryManager.h"
#include "artillery/CannonShellDmgCol.h"
#include "artillery/DestructionControl.h"
#include "artillery/DestructionControlOil.h"
#include "artillery/DestructionControlSubMesh.h"
#include "artillery/FlarePistolProjectileControl.h"
#include "artillery/ProjectileHits.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "infantry/MeleeHits.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Terrain.h"
#include "platform/Time.h"
#include "platform/TrailRenderer.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "rivals/MinistryOfForeignAffairsUI.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "world/TerrainCraterManager.h"

namespace {

constexpr int SteadyThrust = 1, BurnTime = 2, SignalFlare = 3, Spent = 0;
// The last splash removal comes half a second before a rocket's own removal, so that it runs while
// the rocket still exists.
constexpr float FlareLifetime = 90.f, RocketLifetime = 15.f, SplashLifetime = 14.5f;
// Multiplied by the frame time this gives 1 at 30 frames a second and 0.5 at 60, so the total push
// over a second does not depend on the frame rate.
constexpr float ThrustScale = 30.f;            // the template's force is per 1/30 s
constexpr float NoseTurn = 10.f;               // degrees a second the nose drops
constexpr int PlayerHitDamage = 100;
constexpr float OilHitDamage = 40.f, SubMeshHitDamage = 80.f;
constexpr float VehicleHitCredit = 60.f;

bool PlayerFlying() { return PlayerMotor::Instance && PlayerMotor::Instance->Flying; }

using projectile::Gain;
using projectile::GainXp;
using projectile::Make;
using projectile::PlayersSide;
using projectile::PlayOnce;
using projectile::RemoveIn;
using projectile::SayInEveryLanguage;

void StopSound(const Ref<AudioSource>& source) {
    if (source) source->Stop();
}

void TrailOff(Object& object) {
    if (auto* trail = object.GetComponent<TrailRenderer>()) trail->SetEnabled(false);
}

} // namespace

void RocketProjectile::OnStart() {
    Transform& t = GetTransform();
    const Vector3 angles = t.EulerAngles();
    // The roll is taken out because OnFrame lowers the nose about the rocket's own sideways axis;
    // on a rolled rocket that turn would veer to one side.
    t.SetEulerAngles({angles.x, angles.y, 0.f});
    startposition = t.Position();
    StartHeight = startposition.y;
    // A flare needs the long lifetime because it goes on burning where it lands. It has no fuse
    // either: only a collision makes it mark its place.
    if (ProjectileType == SignalFlare) {
        Invoke("SelfDestruct", FlareLifetime);
        const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
        Show(soviet ? FlareAirSupportParticlesRUS : FlareAirSupportParticlesFIN, true);
    } else {
        Invoke("SelfDestruct", RocketLifetime);
    }
    Invoke("WaterSplashDestroy", SplashLifetime);
    if (ShellIncomingAudioSource) ShellIncomingAudioSource->Play();
}

void RocketProjectile::OnFrame() {
    const float dt = Time::DeltaTime();
    FlightTime += dt;
    Transform& t = GetTransform();
    if (ProjectileType == BurnTime || ProjectileType == SteadyThrust) {
        FuseTime -= dt;
        Rigidbody* body = ProjectileRigidbody.Get();
        if (ProjectileType == BurnTime) {
            // Only the thrust stops when the burn time is over; the wobble, the nose drop and the
            // fuse below carry on until the burst.
            if (body && FlightTime <= PropulsionBurnTime)
                body->AddForce(t.Forward() * (RocketForce * dt * ThrustScale * (RPG7 ? 1.25f : 1.f)));
            // The wobble is kept until a new draw, which comes in about a quarter of the frames:
            // at 60 frames a second, roughly every fifteenth of a second.
            if (Random::Value() > 0.75f) {
                randx = Random::Range(-Inaccuracy, Inaccuracy);
                randy = Random::Range(-Inaccuracy, Inaccuracy);
                randz = 0.f;
            }
            t.SetRotation(t.Rotation() * Math::Euler({(randx + NoseTurn) * dt, randy * dt, 0.f}));
        } else {
            if (body) body->AddForce(t.Forward() * (RocketForce * dt * ThrustScale));
            // Steady-thrust rockets ignore Inaccuracy: their wobble has fixed bounds in whole
            // degrees a second, and they roll as well. The nose drop is applied after the wobble,
            // so it acts about the already turned axis.
            if (Random::Value() > 0.8f) {
                randx = static_cast<float>(Random::RangeInclusive(-5, 4));
                randy = static_cast<float>(Random::RangeInclusive(-5, 4));
                randz = static_cast<float>(Random::RangeInclusive(-10, 9));
            }
            t.SetRotation(t.Rotation() * Math::Euler(Vector3(randx, randy, randz) * dt));
            t.SetRotation(t.Rotation() * Math::Euler({NoseTurn * dt, 0.f, 0.f}));
        }
        // The fuse is checked after this frame's time has come off, so one left at 0 bursts the
        // rocket on its first frame. ExplodeShell must run before the kind is cleared, since it
        // reads the kind.
        if (FuseTime <= 0.f) {
            StopSound(ShellIncomingAudioSource);
            ExplodeShell();
            ProjectileType = Spent;
        }
    }
    // The water surface is y = 0. UnderWater makes this happen once; without it the drag would
    // grow tenfold again in each frame spent below the surface.
    if (!UnderWater && t.Position().y < 0.f) {
        WaterSplash();
        if (Rigidbody* body = ProjectileRigidbody.Get()) body->Drag *= 10.f;
        UnderWater = true;
    }
}

// A spent rocket lies inert until it is removed: whoever touches it afterwards is not hurt.
void RocketProjectile::OnCollisionEnter(const Collision& collision) {
    if (Exploded) return;
    Object& struck = collision.GetObject();
    Endpos = GetTransform().Position();
    const std::string tag = struck.Tag;        // a copy: a death retags the person
    // A direct hit kills whoever fired, with no hit points involved. The messages and the kill
    // count are for the player's own rockets only.
    if (tag == "SoldierS" || tag == "SoldierN") {
        SoldierMotor* body = struck.GetComponent<SoldierMotor>();
        if (body) body->SoldierDeath();
        if (ShotByPlayer) {
            const bool soviet = melee::PlayerIsSoviet();
            if (tag == "SoldierS") {
                if (SoldierAI* brain = struck.GetComponent<SoldierAI>()) {
                    RefSoldierAI = brain;
                    MinistryOfForeignAffairsUI::DeclareWarOver(brain->Faction, true);
                }
                SayInEveryLanguage("Enemy Soldier Killed!");
                // The argument is true when the victim stands on the other side from the player: a
                // SoldierS counts so for a Soviet player, and the SoldierN branch below passes the
                // reverse.
                melee::CountKill(soviet);
            } else {
                if (soviet) {
                    const SoldierAI* brain = struck.GetComponent<SoldierAI>();
                    // A victim without a motor is treated as a soldier, and a civilian without a
                    // brain as a foreign one.
                    if (!body || !body->Civilian) SayInEveryLanguage("Friendly Soldier Killed!");
                    else if (brain && brain->Faction == 2) SayInEveryLanguage("Civilian Killed!");
                    else SayInEveryLanguage("Foreign Civilian Killed!");
                }
                melee::CountKill(!soviet);
            }
        }
        ExplodeShell();
    } else if (tag == "Player") {
        HitPlayer();
    } else if (tag == "Terrain") {
        // On the bed below the water the rocket neither digs a crater nor bursts; its fuse or its
        // lifetime ends it.
        if (UnderWater) return;
        if (!Nebelwerfer41Nebel) {
            TerrainCraterManager* craters = TerrainCraterManager::Instance;
            Terrain* ground = struck.GetComponentInParent<Terrain>();
            if (craters && ground) craters->SmallExplosion(GetTransform().Position(), *ground);
        }
        ExplodeShell();
    } else if (tag == "Tank") {
        HitVehicle(struck);
    } else if (tag == "Destruct") {
        ExplodeShell();
        // The oil store is tried only when no building is found among the parents. The building
        // gets no amount from here, the oil store a fixed 40.
        if (DestructionControl* building = struck.GetComponentInParent<DestructionControl>()) building->UpdateHP();
        else if (DestructionControlOil* oil = struck.GetComponentInParent<DestructionControlOil>()) oil->InflictDamageUpdateHP(OilHitDamage);
    } else if (tag == "DestructSubMesh") {
        ExplodeShell();
        // Looked up on the struck object alone, not its parents, so the damage goes to the very
        // part that was touched.
        if (auto* part = struck.GetComponent<DestructionControlSubMesh>()) part->InflictDamageUpdateHP(SubMeshHitDamage);
    } else {
        ExplodeShell();
    }
}

// Whoever fired, the player takes the blow, and the rocket flies on.
void RocketProjectile::HitPlayer() { projectile::StrikePlayer(PlayerHitDamage); }

// The hit points come off here; the blast of the burst runs the vehicle's own update.
void RocketProjectile::HitVehicle(Object& struck) {
    TankControl* vehicle = struck.GetComponentInParent<TankControl>();
    // Applied whoever fired. The result may fall below zero, which the test for a destroyed unit
    // further down allows for.
    if (vehicle) vehicle->HP -= PanzerschreckRPzB54Type ? Random::Range(80.f, 120.f) : Random::Range(40.f, 60.f);
    if (ShotByPlayer && vehicle) {
        vehicle->DmgByplayer += VehicleHitCredit;
        const TankAI* brain = struck.GetComponentInParent<TankAI>();
        // Hitting a vehicle of the player's own side costs reputation and earns nothing. One
        // without a brain has no known side and is rewarded like an enemy.
        if (brain && PlayersSide(brain->Faction)) {
            if (SkillManager* s = SkillManager::Instance) s->Reputation -= s->SkillGain;
        } else if (PlayerFlying()) {
            // The skill rises in about half of the hits, the experience at each one. A flying
            // player trains ground attack for 10 points, otherwise artillery for 5.
            if (Random::Value() > 0.5f) Gain(&SkillManager::GroundAttack);
            GainXp(10.f);
        } else {
            if (Random::Value() > 0.5f) Gain(&SkillManager::Artillery);
            GainXp(5.f);
        }
        // With 50 hit points left, a hit of 55 leaves -5 and reports the unit destroyed; hitting
        // an existing wreck reports only a hit. This must stay ahead of the burst, whose blast
        // leads to the vehicle's own update.
        if (!vehicle->Destroyed && vehicle->HP <= 0.f) QuickTextUI::Say("Unit Destroyed", "Цель уничтожена");
        else QuickTextUI::Say("Unit Hit", "Целевой удар");
    }
    ExplodeShell();
}

void RocketProjectile::ExplodeShell() {
    if (Exploded) return;
    // Set before anything else, so that a collision or call arriving during the burst finds the
    // rocket already used up.
    Exploded = true;
    Object& self = GetObject();
    Rigidbody* body = ProjectileRigidbody.Get();
    // A flare leaves no blast. It is frozen where it struck, and its air-support light is not
    // switched off here, so it burns on until the lifetime removes the object.
    if (ProjectileType == SignalFlare) {
        StopSound(ShellIncomingAudioSource);
        if (body) body->IsKinematic = true;
        TrailOff(self);
        ProjectileType = Spent;
        Show(ExplosionFireParticleSystem, false);
        Show(RocketFireParticles, false);
        if (RefFlarePistolProjectileControl) RefFlarePistolProjectileControl->MarkPosition();
        if (ArtilleryManager* marks = ArtilleryManager::Instance) {
            marks->PlayerMarkPosActive = true;
            marks->DelayMarkPosNull();
        }
        if (AirplaneManager* air = AirplaneManager::Instance) {
            air->PlayerMarkPosActive = true;
            // The aircraft are given the flare itself, not just the flag; that object lasts no
            // longer than the flare's 90 seconds from launch.
            air->PlayerMarkAirsupportFlare = &self;
            air->DelayMarkPosNull();
        }
        return;
    }
    PlayOnce(ShellExplosionAudioSource, &SoundClips::CannonShellExplosion);
    StopSound(ShellIncomingAudioSource);
    const Vector3 at = GetTransform().Position();
    const Quaternion level(1.f, 0.f, 0.f, 0.f);
    ExplosionDmgCol = Make(ExplosionShellDmgColPrefab, at, level);
    // The smoke rocket's blast gets neither flag, so it carries no credit to the player. Flags are
    // only ever raised here; one already set in the template stays set.
    if (Object* blast = ExplosionDmgCol.Get(); blast && !Nebelwerfer41Nebel)
        if (auto* shell = blast->GetComponent<CannonShellDmgCol>()) {
            if (Gun42PounderType) shell->Gun42PounderType = true;
            if (ShotByPlayer) shell->ShotByPlayer = true;
        }
    Invoke("DestroyExplosionDmgCol", 1.f);
    RemoveIn(ExplosionDmgCol, 1.f);
    ExplosionParticles = Make(ExplosionParticleSystem, at, level);
    Invoke("DestroyExplosionParticle", 2.f);
    RemoveIn(ExplosionParticles, 2.f);
    // A smoke rocket that bursts at 5 s is itself removed at 15 s, while its cloud is due to last
    // until 21 s, so clearing the cloud must not depend on the rocket.
    const float smoke = Nebelwerfer41Nebel ? 16.f : 6.f;
    ExplosionSmokeLingerParticles = Make(ExplosionSmokeLingerParticleSystem, at, Math::Euler({-90.f, 0.f, 0.f}));
    Invoke("DestroyExplosionSmokeLingerParticles", smoke);
    RemoveIn(ExplosionSmokeLingerParticles, smoke);
    Show(ExplosionFireParticleSystem, true);
    Show(RocketFireParticles, false);
    Show(RocketMeshes, false);
    // The rocket is hidden and held still, not destroyed: its child fire still has to burn at this
    // spot and its timers still have to run.
    if (body) body->IsKinematic = true;
    TrailOff(self);
    ProjectileType = Spent;
}

void RocketProjectile::WaterSplash() {
    if (!WaterSplashPrefab) return;
    WaterSplashParticles = Instantiate(WaterSplashPrefab, GetTransform().Position(), Math::Euler({-90.f, 0.f, 0.f}));
    // A splash made at 12 s does not get its full 4 s, because the removal set in OnStart comes at
    // 14.5 s.
    Invoke("WaterSplashDestroy", 4.f);
    RemoveIn(WaterSplashParticles, 4.f);
}

// Ends the object without a burst: a rocket whose fuse is longer than its lifetime simply
// disappears in flight.
void RocketProjectile::SelfDestruct() { Destroy(&GetObject()); }

void RocketProjectile::WaterSplashDestroy() {
    // Also runs for rockets that never met the water, and again after the splash is gone; the test
    // covers both.
    if (WaterSplashParticles) Destroy(WaterSplashParticles.Get());
}

void RocketProjectile::DestroyExplosionParticle() {
    if (ExplosionParticles) Destroy(ExplosionParticles.Get());
}

void RocketProjectile::DestroyExplosionSmokeLingerParticles() {
    if (ExplosionSmokeLingerParticles) Destroy(ExplosionSmokeLingerParticles.Get());
}

void RocketProjectile::DestroyExplosionDmgCol() {
    if (ExplosionDmgCol) Destroy(ExplosionDmgCol.Get());
    // The fire is a child of the rocket, not of the blast, so it has to be put out separately.
    Show(ExplosionFireParticleSystem, false);
}

void RocketProjectile::Describe(TypeInfo<RocketProjectile>& t) {
    using R = RocketProjectile;
    t.Field("RefFlarePistolProjectileControl", &R::RefFlarePistolProjectileControl)
        .Field("RocketForce", &R::RocketForce)
        .Field("StartHeight", &R::StartHeight)
        .Field("CannonWhichFired", &R::CannonWhichFired)
        .Field("ShotByPlayer", &R::ShotByPlayer)
        .Field("ShotByShip", &R::ShotByShip)
        .Field("Nebelwerfer41Spreng", &R::Nebelwerfer41Spreng)
        .Field("Nebelwerfer41Nebel", &R::Nebelwerfer41Nebel)
        .Field("RPG7", &R::RPG7)
        .Field("Damage", &R::Damage)
        .Field("Inaccuracy", &R::Inaccuracy)
        .Field("PropulsionBurnTime", &R::PropulsionBurnTime)
        .Field("RocketMeshes", &R::RocketMeshes)
        .Field("ExplosionParticleSystem", &R::ExplosionParticleSystem)
        .Field("ExplosionSmokeLingerParticleSystem", &R::ExplosionSmokeLingerParticleSystem)
        .Field("ExplosionFireParticleSystem", &R::ExplosionFireParticleSystem)
        .Field("WaterSplashPrefab", &R::WaterSplashPrefab)
        .Field("RocketFireParticles", &R::RocketFireParticles)
        .Field("ExplosionParticles", &R::ExplosionParticles)
        .Field("ExplosionSmokeLingerParticles", &R::ExplosionSmokeLingerParticles)
        .Field("WaterSplashParticles", &R::WaterSplashParticles)
        .Field("ExplosionShellDmgColPrefab", &R::ExplosionShellDmgColPrefab)
        .Field("ExplosionCaseShotDmgColPrefab", &R::ExplosionCaseShotDmgColPrefab)
        .Field("ExplosionDmgCol", &R::ExplosionDmgCol)
        .Field("Gun42PounderType", &R::Gun42PounderType)
        .Field("PanzerschreckRPzB54Type", &R::PanzerschreckRPzB54Type)
        .Field("ProjectileType", &R::ProjectileType)
        .Field("FlareType", &R::FlareType)
        .Field("FlightTime", &R::FlightTime)
        .Field("FuseTime", &R::FuseTime)
        .Field("UnderWater", &R::UnderWater)
        .Field("ProjectileRigidbody", &R::ProjectileRigidbody)
        .Field("ShellExplosionAudioSource", &R::ShellExplosionAudioSource)
        .Field("ShellIncomingAudioSource", &R::ShellIncomingAudioSource)
        .Field("FlareAirSupportParticlesFIN", &R::FlareAirSupportParticlesFIN)
        .Field("FlareArtillerysupportParticlesFIN", &R::FlareArtillerysupportParticlesFIN)
        .Field("FlareAirSupportParticlesRUS", &R::FlareAirSupportParticlesRUS)
        .Field("FlareArtillerysupportParticlesRUS", &R::FlareArtillerysupportParticlesRUS)
        .Field("Exploded", &R::Exploded)
        .Field("RefSoldierAI", &R::RefSoldierAI);
    // The timers above refer to these methods by the same strings, so a renamed method needs both
    // places changed.
    t.Method("ExplodeShell", &R::ExplodeShell)
        .Method("WaterSplash", &R::WaterSplash)
        .Method("SelfDestruct", &R::SelfDestruct)
        .Method("WaterSplashDestroy", &R::WaterSplashDestroy)
        .Method("DestroyExplosionParticle", &R::DestroyExplosionParticle)
        .Method("DestroyExplosionSmokeLingerParticles", &R::DestroyExplosionSmokeLingerParticles)
        .Method("DestroyExplosionDmgCol", &R::DestroyExplosionDmgCol);
}

REGISTER_COMPONENT(RocketProjectile);
