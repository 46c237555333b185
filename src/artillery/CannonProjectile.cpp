/*
 * Carries a projectile from spawn to removal. Timers started in OnStart bound its life, a
 * collision picks a handler by the struck object's tag, and the handler applies the direct hit,
 * credits the player if he fired, and on many paths calls ExplodeShell. That spawns the blast and
 * effects, then hides and freezes the projectile, which lives on until its timers run out. The
 * Exploded flag joins the paths: whichever of fuse or impact comes first sets it, and later
 * collisions do nothing. Shooter flags and ProjectileType must be set before the explosion, which
 * reads them and passes the shooter on to the blast.
 */
#include "artillery/CannonProjectile.h"

#include <string>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "artillery/AACannonShellDmgCol.h"
#include "artillery/CannonCaseShotDmgCol.h"
#include "artillery/CannonShellDmgCol.h"
#include "artillery/DestructionControl.h"
#include "artillery/DestructionControlOil.h"
#include "artillery/DestructionControlSubMesh.h"
#include "artillery/ProjectileHits.h"
#include "camp/BootCampManager.h"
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
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Terrain.h"
#include "platform/TrailRenderer.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "rivals/MinistryOfForeignAffairsUI.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TrainEngine.h"
#include "world/TerrainCraterManager.h"

namespace {

// Seconds from OnStart. The splash limit must stay below the lifetime, so that the splash is
// cleared while the projectile still exists to do it.
constexpr float Lifetime = 12.f, SplashLifetime = 11.5f;
constexpr float AircraftHitDamage = 25.f;
constexpr float BuildingHitDamage = 80.f;

// Without a PlayerMotor instance both helpers answer false, so the rewards that depend on them are
// skipped.
bool PlayerFlying() { return PlayerMotor::Instance && PlayerMotor::Instance->Flying; }
bool PlayerDriving() { return PlayerMotor::Instance && PlayerMotor::Instance->DrivingTank; }

using projectile::Gain;
using projectile::GainXp;
using projectile::Make;
using projectile::PlayersSide;
using projectile::PlayOnce;
using projectile::RemoveIn;
using projectile::SayInEveryLanguage;

} // namespace

void CannonProjectile::OnStart() {
    Invoke("SelfDestruct", Lifetime);
    // Backs up the 4 second timer of WaterSplash. A splash made at 9 s would be due for removal at
    // 13 s, after the projectile has gone at 12 s; this call clears it at 11.5 s.
    Invoke("WaterSplashDestroy", SplashLifetime);
    if (!AirplaneBomb && !AirplaneMG && !AntiAirShell40mm && !L39LahtiAP) PlayOnce(ShellIncomingAudioSource, &SoundClips::CannonShellIncoming);
    // The 40 mm shell gets a random fuse, so shells of one burst go off at different distances. If
    // it strikes something first and explodes, the later call finds Exploded set and returns.
    if (AntiAirShell40mm) Invoke("ExplodeShell", Random::Range(0.6f, 2.f));
}

// Dispatches on the tag of the object hit. Soldiers, the player, aircraft and vehicles set the
// projectile off whatever ProjectilesExplodeOnImpact says; for buildings, sub-meshes, ordinary
// terrain hits and unlisted tags that flag decides.
void CannonProjectile::OnCollisionEnter(const Collision& collision) {
    // A spent projectile is only waiting to be removed: it hurts nothing it rests on or rolls into.
    if (Exploded) return;
    Object& struck = collision.GetObject();
    const std::string tag = struck.Tag;        // a copy: a death retags the person
    if (tag == "SoldierS" || tag == "SoldierN") HitSoldier(struck, tag == "SoldierS");
    else if (tag == "Player") HitPlayer();
    else if (tag == "Airplane") HitAircraft(struck);
    else if (tag == "TrainEngine") HitTrain(struck);
    else if (tag == "TargetDummy") HitTarget(struck);
    else if (tag == "Terrain") HitTerrain(struck);
    else if (tag == "Tank") HitVehicle(struck);
    else if (tag == "Destruct") HitBuilding(struck);
    else if (tag == "DestructSubMesh") HitSubMesh(struck);
    else if (ProjectilesExplodeOnImpact) ExplodeShell();   // "Structure" and anything else
}

// Kills the person outright, with no damage roll, then settles messages, war and kill counts if
// the player fired. The side arrives as a bool taken from the tag before the death, because
// SoldierDeath changes the tag.
void CannonProjectile::HitSoldier(Object& struck, bool sideOne) {
    SoldierMotor* body = struck.GetComponent<SoldierMotor>();
    if (body) body->SoldierDeath();
    // Shots by others end here: no message, no declaration of war and no kill counted.
    if (!ShotByPlayer) {
        ExplodeShell();
        return;
    }
    const bool soviet = melee::PlayerIsSoviet();
    SoldierAI* brain = struck.GetComponent<SoldierAI>();
    if (sideOne) {
        if (brain) {
            RefSoldierAI = brain;
            MinistryOfForeignAffairsUI::DeclareWarOver(brain->Faction, true);
        }
        QuickTextUI::Say("Enemy Soldier Killed!", "Финский солдат убит!");
        // This branch and the other pass opposite flags. For a Soviet player a SoldierS death is
        // counted with true and a SoldierN death with false; for a player of the other side it is
        // the reverse.
        melee::CountKill(soviet);
        if (PlayerFlying()) Gain(&SkillManager::GroundAttack);
        else if (PlayerDriving()) Gain(&SkillManager::TankWarfare);
    } else {
        // Civilians are split by faction: 2 brings a message alone, another faction also declares
        // war over the death. With no brain the victim is reported as foreign, but no war follows,
        // since there is no faction to pass.
        if (body && body->Civilian) {
            if (brain && brain->Faction == 2) {
                SayInEveryLanguage("Civilian Killed!");
            } else {
                SayInEveryLanguage("Foreign Civilian Killed!");
                if (brain) MinistryOfForeignAffairsUI::DeclareWarOver(brain->Faction, true);
            }
        } else {
            SayInEveryLanguage("Friendly Soldier Killed!");
        }
        melee::CountKill(!soviet);
        // One chance in four of a skill gain here, where the SoldierS branch gives it without a
        // roll.
        if (Random::Value() > 0.75f) {
            if (PlayerFlying()) Gain(&SkillManager::GroundAttack);
            else if (PlayerDriving()) Gain(&SkillManager::TankWarfare);
        }
    }
    ExplodeShell();
}

void CannonProjectile::HitPlayer() {
    projectile::StrikePlayer(100);
    ExplodeShell();
}

// Takes a fixed 25 HP whoever fired. DmgByplayer grows by the same amount for the player's shots,
// so it records his share of the damage.
void CannonProjectile::HitAircraft(Object& struck) {
    AirplaneControl* aircraft = struck.GetComponentInParent<AirplaneControl>();
    if (aircraft) aircraft->HP -= AircraftHitDamage;
    if (ShotByPlayer && aircraft) {
        QuickTextUI::Say("Airplane Hit!", "Самолет Хит!");
        aircraft->DmgByplayer += AircraftHitDamage;
        const AirplaneAI* pilot = struck.GetComponentInParent<AirplaneAI>();
        // Hitting his own side costs the player reputation equal to one SkillGain. An aircraft
        // with no AirplaneAI counts as hostile and earns the reward.
        if (pilot && PlayersSide(pilot->Faction)) {
            if (SkillManager* s = SkillManager::Instance) s->Reputation -= s->SkillGain;
        } else {
            // The XP adds up: a flying player who wins the even roll gets 5 here and 5 below, 10
            // in all; otherwise he gets 5.
            if (Random::Value() > 0.5f && PlayerFlying()) {
                Gain(&SkillManager::AirCombat);
                GainXp(5.f);
            }
            GainXp(5.f);
        }
    }
    ExplodeShell();
}

// A locomotive is only hurt by a projectile whose template gives it a flight time.
void CannonProjectile::HitTrain(Object& struck) {
    // Too short a flight time leaves both the engine and the projectile untouched, with no
    // explosion.
    if (FlightTime < 0.2f) return;
    TrainEngine* engine = struck.GetComponentInParent<TrainEngine>();
    if (!engine) return;
    engine->HP -= 10.f;
    // Set before UpdateHP, so that the update sees who fired this hit. Each hit overwrites it, so
    // it tells of the latest shooter, not of an earlier one.
    engine->HitByPlayer = ShotByPlayer;
    engine->UpdateHP();
    // Below 2 the second hit always follows, from 3 up it never does, and between them the odds
    // fall evenly: 2.5 passes about half the time. A FlightTime of 1 thus costs the engine 10 plus
    // 5 to 15 HP, and the projectile explodes; at 3 it costs 10 and there is no explosion.
    if (FlightTime >= Random::Range(2.f, 3.f)) return;
    engine->HP -= Random::Range(5.f, 15.f);
    engine->UpdateHP();
    ExplodeShell();
}

void CannonProjectile::HitTarget(Object& struck) {
    // Effects on the target's direct children play for anyone's hit; the message and the camp's
    // count are for the player's alone. The projectile is not exploded here, whatever its impact
    // flag.
    for (Object* child : struck.GetTransform().Children())
        if (auto* effect = child->GetComponent<ParticleSystem>()) effect->Play();
    if (!ShotByPlayer) return;
    SayInEveryLanguage("Target Hit");
    if (BootCampManager* camp = BootCampManager::Instance) {
        camp->ArtilleryRangeTargetsHit += 1;
        camp->CheckBootCampProgress();
    }
}

void CannonProjectile::HitTerrain(Object& struck) {
    // Tested before the impact flag, so a ship's shell always explodes on terrain and never
    // reaches the crater code.
    if (ShotByShip) {
        ExplodeShell();
        return;
    }
    if (!ProjectilesExplodeOnImpact) return;
    TerrainCraterManager* craters = TerrainCraterManager::Instance;
    Terrain* ground = struck.GetComponentInParent<Terrain>();
    // A missing crater manager or terrain costs the crater but not the explosion. The crater is
    // centred on the projectile's own position, not on the contact point.
    if (craters && ground) {
        const Vector3 at = GetTransform().Position();
        if (AirplaneBomb || Gun42PounderType) craters->MediumExplosion(at.x, at.y, at.z, *ground);
        else craters->SmallExplosion(at.x, at.y, at.z, *ground);
    }
    ExplodeShell();
}

void CannonProjectile::HitVehicle(Object& struck) {
    // The roll replaces any Dmg set on the template. The first matching flag wins, so a projectile
    // marked both L39LahtiAP and T55Shell rolls 5 to 10.
    if (L39LahtiAP) Dmg = Random::Range(5.f, 10.f);
    else if (AntiAirShell40mm) Dmg = Random::Range(8.f, 10.f);
    else if (T55Shell) Dmg = Random::Range(25.f, 50.f);
    else Dmg = Random::Range(10.f, 20.f);
    TankControl* vehicle = struck.GetComponentInParent<TankControl>();
    if (vehicle) vehicle->HP -= Dmg;
    if (ShotByPlayer && vehicle) {
        vehicle->DmgByplayer += Dmg;
        const TankAI* brain = struck.GetComponentInParent<TankAI>();
        // A hit on his own side costs reputation. Otherwise the reward depends on what the player
        // is doing: flying gives 10 XP, driving 5, each with an even chance of a skill gain, and
        // neither gives nothing.
        if (brain && PlayersSide(brain->Faction)) {
            if (SkillManager* s = SkillManager::Instance) s->Reputation -= s->SkillGain;
        } else if (PlayerFlying()) {
            if (Random::Value() > 0.5f) Gain(&SkillManager::GroundAttack);
            GainXp(10.f);
        } else if (PlayerDriving()) {
            if (Random::Value() > 0.5f) Gain(&SkillManager::TankWarfare);
            GainXp(5.f);
        }
        // The struck vehicle turns on the unit that fired, replacing its current main target. This
        // happens for a vehicle of the player's own side too.
        if (UnitWhichFired)
            if (TankAI* ai = struck.GetComponentInParent<TankAI>()) ai->TargetMain = UnitWhichFired;
        // Destroyed is read but not set here. A wreck already marked falls through to the later
        // branches even though its HP is at or below zero.
        if (!vehicle->Destroyed && vehicle->HP <= 0.f) {
            QuickTextUI::Say("Unit Destroyed", "Цель уничтожена");
        } else if (L39LahtiAP && Random::Value() > 0.25f && vehicle->Crew > 2) {
            // The message comes only with a crew member's death.
            SayInEveryLanguage("Vehicle Crew Killed!");
            // Three chances in four, and only while more than two remain: a crew of 3 drops to 2,
            // and further hits of this kind leave it there.
            vehicle->Crew -= 1;
            melee::CountKill(true);
            ExplodeShell();
            return;
        } else {
            QuickTextUI::Say("Unit Hit", "Целевой удар");
        }
    }
    ExplodeShell();
}

void CannonProjectile::HitBuilding(Object& struck) {
    // Without the impact flag the projectile does not explode, yet the building is still updated
    // below. DestructionControl is looked for first; the fixed 80 damage goes to an oil structure
    // only if none is found.
    if (ProjectilesExplodeOnImpact) ExplodeShell();
    if (DestructionControl* building = struck.GetComponentInParent<DestructionControl>()) building->UpdateHP();
    else if (DestructionControlOil* oil = struck.GetComponentInParent<DestructionControlOil>()) oil->InflictDamageUpdateHP(BuildingHitDamage);
}

void CannonProjectile::HitSubMesh(Object& struck) {
    // Unlike HitBuilding, a projectile without the impact flag does nothing at all to the part.
    if (!ProjectilesExplodeOnImpact) return;
    ExplodeShell();
    if (auto* part = struck.GetComponent<DestructionControlSubMesh>()) part->InflictDamageUpdateHP(BuildingHitDamage);
}

// Ends the projectile's active life once. The flag is set before anything is spawned, so a second
// call, from the fuse or another collision, makes no second blast.
void CannonProjectile::ExplodeShell() {
    if (Exploded) return;
    Exploded = true;
    PlayOnce(ShellExplosionAudioSource, &SoundClips::CannonShellExplosion);
    const Vector3 at = GetTransform().Position();
    const Quaternion level(1.f, 0.f, 0.f, 0.f);
    // Types 2 and 3 leave a damage collider. Other types, such as solid shot, get the sound and
    // particles alone, and ExplosionDmgCol is not assigned.
    if (ProjectileType == 2) {
        ExplosionDmgCol = Make(ExplosionShellDmgColPrefab, at, level);
        if (Object* blast = ExplosionDmgCol.Get()) {
            if (auto* shell = blast->GetComponent<CannonShellDmgCol>()) {
                // Flags are only ever raised on the blast, never cleared, so a false here leaves
                // the prefab's own value. The player's 40 mm shells are credited through
                // AACannonShellDmgCol instead of CannonShellDmgCol.
                if (Gun42PounderType) shell->Gun42PounderType = true;
                if (ShotByPlayer && !AntiAirShell40mm) shell->ShotByPlayer = true;
            }
            if (ShotByPlayer && AntiAirShell40mm)
                if (auto* burst = blast->GetComponent<AACannonShellDmgCol>()) burst->ShotByPlayer = true;
        }
    } else if (ProjectileType == 3) {
        ExplosionDmgCol = Make(ExplosionCaseShotDmgColPrefab, at, level);
        if (Object* blast = ExplosionDmgCol.Get())
            if (auto* caseShot = blast->GetComponent<CannonCaseShotDmgCol>()) {
                if (Gun42PounderType) caseShot->Gun42PounderType = true;
                if (ShotByPlayer) caseShot->ShotByPlayer = true;
            }
    }
    // Scheduled even when no blast was made, because the same method also puts out the fire effect
    // shown below.
    Invoke("DestroyExplosionDmgCol", 1.f);
    RemoveIn(ExplosionDmgCol, 1.f);
    ExplosionParticles = Make(ExplosionParticleSystem, at, level);
    Invoke("DestroyExplosionParticle", 2.f);
    RemoveIn(ExplosionParticles, 2.f);
    ExplosionSmokeLingerParticles = Make(ExplosionSmokeLingerParticleSystem, at, Math::Euler({-90.f, 0.f, 0.f}));
    Invoke("DestroyExplosionSmokeLingerParticles", 6.f);
    RemoveIn(ExplosionSmokeLingerParticles, 6.f);
    Show(ExplosionFireParticleSystem, true);
    // The object is hidden and stopped rather than destroyed, since the explosion sound source and
    // the pending Invoke calls belong to it. SelfDestruct removes it at the end of its lifetime.
    if (MeshRendererProjectile) MeshRendererProjectile->SetEnabled(false);
    if (Rigidbody* body = ProjectileRigidbody.Get()) {
        body->IsKinematic = true;
        body->Sleep();
    }
    // Spent, it is out of the way: the next shell at the same spot strikes the ground under it.
    for (Collider* own : GetObject().GetComponents<Collider>()) own->SetEnabled(false);
    if (TrailRendererProjectile) TrailRendererProjectile->SetEnabled(false);
}

void CannonProjectile::WaterSplash() {
    // With no splash prefab set, nothing is spawned and no timer is started.
    if (!WaterSplashPrefab) return;
    WaterSplashParticles = Instantiate(WaterSplashPrefab, GetTransform().Position(), Math::Euler({-90.f, 0.f, 0.f}));
    Invoke("WaterSplashDestroy", 4.f);
    RemoveIn(WaterSplashParticles, 4.f);
}

// Does two jobs one second after the explosion: removes the blast if there is one, and hides the
// fire in either case. A solid shot has no blast, but its fire must still go out.
void CannonProjectile::DestroyExplosionDmgCol() {
    if (ExplosionDmgCol) Destroy(ExplosionDmgCol.Get());
    Show(ExplosionFireParticleSystem, false);
}

void CannonProjectile::DestroyExplosionParticle() {
    // The reference is tested because RemoveIn was given the same object with the same delay, so
    // it may already be gone.
    if (ExplosionParticles) Destroy(ExplosionParticles.Get());
}

void CannonProjectile::DestroyExplosionSmokeLingerParticles() {
    if (ExplosionSmokeLingerParticles) Destroy(ExplosionSmokeLingerParticles.Get());
}

void CannonProjectile::SelfDestruct() { Destroy(&GetObject()); }

// May run twice, from the splash's own timer and from the one set in OnStart; a call that finds no
// splash does nothing.
void CannonProjectile::WaterSplashDestroy() {
    if (WaterSplashParticles) Destroy(WaterSplashParticles.Get());
}

void CannonProjectile::Describe(TypeInfo<CannonProjectile>& t) {
    using P = CannonProjectile;
    t.Field("UnitWhichFired", &P::UnitWhichFired)
        .Field("ShotByPlayer", &P::ShotByPlayer)
        .Field("ShotByShip", &P::ShotByShip)
        .Field("ProjectilesExplodeOnImpact", &P::ProjectilesExplodeOnImpact)
        .Field("AirplaneBomb", &P::AirplaneBomb)
        .Field("AirplaneMG", &P::AirplaneMG)
        .Field("AntiAirShell40mm", &P::AntiAirShell40mm)
        .Field("L39LahtiAP", &P::L39LahtiAP)
        .Field("T55Shell", &P::T55Shell)
        .Field("ExplosionParticleSystem", &P::ExplosionParticleSystem)
        .Field("ExplosionSmokeLingerParticleSystem", &P::ExplosionSmokeLingerParticleSystem)
        .Field("ExplosionFireParticleSystem", &P::ExplosionFireParticleSystem)
        .Field("WaterSplashPrefab", &P::WaterSplashPrefab)
        .Field("ExplosionShellDmgColPrefab", &P::ExplosionShellDmgColPrefab)
        .Field("ExplosionCaseShotDmgColPrefab", &P::ExplosionCaseShotDmgColPrefab)
        .Field("ExplosionParticles", &P::ExplosionParticles)
        .Field("ExplosionSmokeLingerParticles", &P::ExplosionSmokeLingerParticles)
        .Field("WaterSplashParticles", &P::WaterSplashParticles)
        .Field("ExplosionDmgCol", &P::ExplosionDmgCol)
        .Field("Gun42PounderType", &P::Gun42PounderType)
        .Field("ProjectileType", &P::ProjectileType)
        .Field("FlightTime", &P::FlightTime)
        .Field("FuseTime", &P::FuseTime)
        .Field("Exploded", &P::Exploded)
        .Field("Dmg", &P::Dmg)
        .Field("ProjectileRigidbody", &P::ProjectileRigidbody)
        .Field("MeshRendererProjectile", &P::MeshRendererProjectile)
        .Field("TrailRendererProjectile", &P::TrailRendererProjectile)
        .Field("ShellExplosionAudioSource", &P::ShellExplosionAudioSource)
        .Field("ShellIncomingAudioSource", &P::ShellIncomingAudioSource)
        .Field("RefSoldierAI", &P::RefSoldierAI);
    // Invoke names its methods by string, and the names used above are all registered here.
    // Renaming one means changing the string, this entry and the method together.
    t.Method("ExplodeShell", &P::ExplodeShell)
        .Method("WaterSplash", &P::WaterSplash)
        .Method("DestroyExplosionDmgCol", &P::DestroyExplosionDmgCol)
        .Method("DestroyExplosionParticle", &P::DestroyExplosionParticle)
        .Method("DestroyExplosionSmokeLingerParticles", &P::DestroyExplosionSmokeLingerParticles)
        .Method("SelfDestruct", &P::SelfDestruct)
        .Method("WaterSplashDestroy", &P::WaterSplashDestroy);
}

REGISTER_COMPONENT(CannonProjectile);
