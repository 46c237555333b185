/*
 * Keeps the state of one aircraft: hit points and wreck, engine smoke, guns, bombs, rockets,
 * missiles, seeker lock, and whether the player stands beside it. OnStart loads the weapons and
 * starts MainTimer, which runs the upkeep every two seconds, while the firing methods and UpdateHP
 * work when called. Anything delayed, such as later shots of a burst, bomb arming, resupply and
 * wreck removal, is queued by method name through Invoke. Both fatal damage and a crash end in
 * PlaneDestroyed, whose Destroyed flag then blocks guns, rockets, missiles and resupply. The
 * faction and the missile target are held by the AI component, the speed and rigid body by the
 * motor.
 */
#include "air/AirplaneControl.h"

#include <algorithm>

#include "air/AirplaneAI.h"
#include "air/AirplaneManager.h"
#include "air/AirplaneMotor.h"
#include "air/AirplaneUI.h"
#include "air/GuidedMissileControl.h"
#include "artillery/CannonProjectile.h"
#include "artillery/RocketProjectile.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"

namespace {

// The chances in MainTimer are rolled once per interval, so changing this also changes how fast
// the player's skills grow and how often the seeker looks.
constexpr float UpkeepInterval = 2.f;
// The test is strict: 39.9 HP counts as damaged, exactly 40 does not.
constexpr float DamagedBelow = 40.f;
constexpr float KillCreditDamage = 50.f;
constexpr float WreckWait = 30.f;
constexpr float ResupplyWait = 12.f;
constexpr float BombArmWait = 0.25f;
constexpr float SeekerWindow = 0.1f;
// Longer than a whole burst, whose last shot leaves 0.75 s after the first, so two bursts from an
// AI pilot do not overlap.
constexpr float MGCooldownAI = 2.f;
constexpr float ShotInterval = 0.125f;
constexpr int ShotsPerBurst = 7;
// Squared metres, compared with squared distances to spare a square root; a new radius has to be
// squared here too.
constexpr float NearSqr = 64.f;                // 8 m
constexpr float AbandonedSqr = 4000000.f;      // 2000 m
constexpr float RocketAhead = 6.f;
constexpr float RocketPush = 25000.f, JetRocketPushPerSpeed = 200.f;
constexpr int FullMissiles = 2;

// Pushes along the projectile's own forward axis, so the rotation given at spawning sets the line
// of flight. A projectile without a Rigidbody is left as it is.
void Push(Object& projectile, float force) {
    if (auto* body = projectile.GetComponent<Rigidbody>()) body->AddForce(projectile.GetTransform().Forward() * force);
}

// The shot, bomb or rocket counts as the player's: its hits and kills are his.
template <typename P> void MarkPlayers(Object& projectile) {
    if (P* p = projectile.GetComponent<P>()) p->ShotByPlayer = true;
}

// Matches by object address, so it has to run while the object still exists. Duplicate entries all
// go, and the remaining ones keep their order.
void RemoveFrom(std::vector<ObjectRef>& list, const Object& o) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == &o; }), list.end());
}

void PlayCrash(float volume) {
    if (SoundSources2D::Instance && SoundClips::Instance)
        SoundSources2D::Instance->PlaySound(SoundClips::Instance->CannonShellExplosion, volume, 0.8f);
}

// Callers pass the ammunition count minus one, so the last round uses index 0. An index outside
// the list gives null instead of reading past the end, and an empty slot gives null as well.
const Object* Point(const std::vector<ObjectRef>& points, int index) {
    if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
    return points[index].Get();
}

} // namespace

// An aircraft without an AI component has faction 0, which matches neither side in the checks
// below.
int AirplaneControl::Faction() const { return RefAirplaneAI ? RefAirplaneAI->Faction : 0; }

bool AirplaneControl::Helicopter() const { return RefAirplaneMotor && RefAirplaneMotor->Helicopter; }

float AirplaneControl::AirSpeed() const { return RefAirplaneMotor ? RefAirplaneMotor->AirSpeed : 0.f; }

// Gives zero without a motor or body, so bombs and guided missiles released then start at rest.
Vector3 AirplaneControl::Velocity() const {
    const Rigidbody* body = RefAirplaneMotor ? RefAirplaneMotor->PlaneRigidbody.Get() : nullptr;
    return body ? body->Velocity() : Vector3(0.f);
}

void AirplaneControl::OnCreate() {
    SoldiersPickedUp.clear();
    SoldiersSpawned.clear();
}

void AirplaneControl::OnEnable() {
    if (!Started()) return;                    // the start step starts the timer the first time
    RestartRoutine("MainTimer");
}

void AirplaneControl::OnStart() {
    // Has to come before the deployment count below, which uses Region as its index.
    SetRegion();
    if (Faction() == 2)
        if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) {
            std::vector<int>& counts = regime->AircraftsDeployedInRegions;
            // The bounds check leaves the counts untouched if the strategy manager keeps fewer
            // regions than SetRegion can return.
            if (Region >= 0 && Region < static_cast<int>(counts.size())) ++counts[Region];
        }
    HP = 100.f;
    const bool bomber = AirplaneType == 3 || AirplaneType == 4;
    BombAmmo = bomber ? 6 : 2;
    // Tested in order: types 3 and 4 carry no rockets, then a jet gets 32 even if its motor says
    // helicopter, a helicopter 64 and the rest 6. RocketsResupply repeats these numbers, so change
    // both together.
    RocketAmmo = bomber ? 0 : Jet ? 32 : Helicopter() ? 64 : 6;
    if (CameraRear) CameraRearLocalPos = CameraRear->GetTransform().LocalPosition();
    RestartRoutine("MainTimer");
}

Routine AirplaneControl::MainTimer() {
    for (;;) {
        // Waiting first puts the initial pass two seconds after the start, not in the same step as
        // OnStart.
        co_await Wait(UpkeepInterval);
        CheckPlayerNear();
        if (IRSeekerOn) IRLockDetectAircraftInFrontCheck();
        if (PlayerInPlane && !Destroyed) {
            SkillManager* skills = SkillManager::Instance;
            // One chance in a hundred per two-second pass comes to a gain about every 200 s of
            // flight.
            if (skills && Random::Value() < 0.01f) {
                skills->Flying += skills->SkillGain;
                if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Flying+");
            }
            // Rewards fast, low flight: above 50 in airspeed and below 30 in world height, not
            // height over the ground. A 4% chance per pass gives a gain about every 50 s spent
            // that way.
            if (skills && AirSpeed() > 50.f && GetTransform().Position().y < 30.f && Random::Value() < 0.04f) {
                skills->RadarAvoidance += skills->SkillGain;
                if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Radar Avoidance+");
            }
        } else if (PlayerLeftPlane) {
            const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
            // An aircraft the player has left is written off once he is more than 2000 m away,
            // height included. Going through UpdateHP gives it the normal destruction, and the
            // Destroyed check there keeps later passes from repeating it while the wreck waits.
            if (glm::dot(d, d) > AbandonedSqr) {
                HP = 0.f;
                UpdateHP();
            }
        }
    }
}

// --- damage and destruction ----------------------------------------------------------------------

void AirplaneControl::UpdateHP() {
    // Expects HP to have been changed already by the caller. The left emitter stands for both: if
    // it is already showing, neither is touched.
    if (HP < DamagedBelow) {
        Damaged = true;
        if (EngineSmokeParticlesL && !EngineSmokeParticlesL->ActiveSelf()) {
            Show(EngineSmokeParticlesL, true);
            Show(EngineSmokeParticlesR, true);
        }
    } else {
        Damaged = false;
    }
    if (HP > 0.f) return;
    HP = 0.f;
    // Hits on a wreck still reach this point, and without the check each would count another kill
    // and queue another removal.
    if (!Destroyed) PlaneDestroyed();
}

// Callers must test Destroyed first, as this method does not. It stops the AI timer so the pilot
// logic no longer runs, and leaves the wreck smoking for 30 s before DestroyAirplane.
void AirplaneControl::PlaneDestroyed() {
    HP = 0.f;
    EngineStop();
    if (RefAirplaneAI) RefAirplaneAI->StopRoutine("MainTimer");
    // The player is credited by the damage he dealt, not by who struck last: 50 points from him
    // count as his kill even if something else finishes the aircraft.
    if (DmgByplayer >= KillCreditDamage && GameManager::Instance) ++GameManager::Instance->PlanesDestroyed;
    Show(CrashSmokeParticles, true);
    Invoke("DestroyAirplane", WreckWait);
    Destroyed = true;
    for (auto it = SoldiersPickedUp.rbegin(); it != SoldiersPickedUp.rend(); ++it)
        if (SoldierMotor* soldier = it->Get()) soldier->SoldierDeath();
    SoldiersPickedUp.clear();
}

// The wreck goes with its object; the player sitting in it (or on it, parented) is put out first
// so that his body is not removed with it.
void AirplaneControl::DestroyAirplane() {
    PlayerMotor* player = PlayerMotor::Instance;
    const bool carriesPlayer = PlayerInPlane || (player && player->GetTransform().IsChildOf(GetObject()));
    if (carriesPlayer && AirplaneUI::Instance) AirplaneUI::Instance->ExitAirplane();
    // Tested again after ExitAirplane, because the player may still be parented here, for instance
    // when there is no AirplaneUI to put him out.
    if (player && player->GetTransform().IsChildOf(GetObject())) player->GetTransform().SetParent(nullptr, true);
    PlayerInPlane = false;
    // Taken out of the manager's list before the object is destroyed, since RemoveFrom compares
    // live addresses. Factions other than 1 and 2 are not looked up in either list.
    if (AirplaneManager* manager = AirplaneManager::Instance) {
        if (Faction() == 1) RemoveFrom(manager->AirplanesFIN, GetObject());
        else if (Faction() == 2) RemoveFrom(manager->AirplanesRUS, GetObject());
    }
    ::Destroy(&GetObject());
}

// Handles an impact, including that of an aircraft already shot down: the sound and the random
// outcomes still happen, but PlaneDestroyed is not run a second time.
void AirplaneControl::Crash() {
    float volume = 0.6f;
    if (PlayerInPlane) {
        if (AirplaneUI::Instance) AirplaneUI::Instance->ExitAirplane();
        if (PlayerStats* stats = PlayerStats::Instance) {
            // Costs the player between 25 and 124 health, both ends possible.
            stats->Health -= Random::RangeInclusive(25, 124);
            stats->HealthUpdate();
        }
        volume = 0.95f;
    } else if (AirSpeed() < 45.f && Random::Value() > 0.6f && Crew >= 1) {
        --Crew;
        if (RefAirplaneAI) RefAirplaneAI->PilotEscapeCrashedPlane();
    }
    PlayCrash(volume);
    // A type 4 aircraft has one chance in four of being followed by a new bomber.
    if (AirplaneType == 4 && Random::Value() > 0.75f && AirplaneManager::Instance) AirplaneManager::Instance->SpawnBomberFinnish();
    if (!Destroyed) PlaneDestroyed();
}

// --- engine ----------------------------------------------------------------------------------------

void AirplaneControl::EngineStart() {
    // The engine shares its smoke emitters with the damage display in UpdateHP. The burst of 50
    // particles marks the start at once instead of waiting for the normal emission to build up.
    EngineOn = true;
    for (const ObjectRef* smoke : {&EngineSmokeParticlesL, &EngineSmokeParticlesR}) {
        Show(*smoke, true);
        if (*smoke)
            if (auto* particles = (*smoke)->GetComponent<ParticleSystem>()) particles->Emit(50);
    }
}

void AirplaneControl::EngineStop() {
    EngineOn = false;
    Show(EngineSmokeParticlesL, false);
    Show(EngineSmokeParticlesR, false);
}

// --- machine guns ----------------------------------------------------------------------------------

void AirplaneControl::MachineGunFire() {
    // One call gives a burst of seven: the first shot now, six more queued. A single sound clip
    // covers the whole burst, played from the aircraft for an AI pilot and as 2D sound otherwise.
    // The cooldown applies to AI pilots alone.
    if (Destroyed) return;
    if (PilotAI) {
        if (CooldownMGAI) return;
        if (RefAirplaneMotor && RefAirplaneMotor->AltAudioSource && SoundClips::Instance)
            RefAirplaneMotor->AltAudioSource->PlayOneShot(SoundClips::Instance->AirplaneMG_x7);
        CooldownMGAI = true;
        Invoke("CooldownStopMGAI", MGCooldownAI);
    } else if (SoundSources2D::Instance && SoundClips::Instance) {
        SoundSources2D::Instance->PlaySound(SoundClips::Instance->AirplaneMG_x7, Random::Range(0.9f, 1.f), 1.f);
    }
    // Starts the burst on a random side; MachineGunSingleShotFire alternates from there.
    ShotNumber = Random::Value() > 0.5f ? 0 : 1;
    MachineGunSingleShotFire();
    // Shots 1 to 6 come due at 0.125, 0.25 and so on up to 0.75 s.
    for (int shot = 1; shot < ShotsPerBurst; ++shot) Invoke("MachineGunSetShot", ShotInterval * shot);
}

void AirplaneControl::MachineGunSetShot() {
    // Shots queued before the aircraft was destroyed still come due, and are dropped here.
    if (Destroyed) return;
    MachineGunSingleShotFire();
}

void AirplaneControl::CooldownStopMGAI() { CooldownMGAI = false; }

void AirplaneControl::MachineGunSingleShotFire() {
    if (!MachineGunProjectilePrefab) return;
    const Transform& t = GetTransform();
    // Even numbers fire from the right, odd from the left. A burst starting at 0 gives four shots
    // right and three left, one starting at 1 the reverse.
    const float sign = ShotNumber % 2 == 0 ? 1.f : -1.f;
    const bool bomber = AirplaneType == 3 || AirplaneType == 4;
    // Types 3 and 4 fire from close to the centre line, well forward and above the origin; the
    // others from 3 m out on each side.
    const Vector3 offset = bomber ? t.Right() * 0.5f * sign + t.Forward() * 4.6f + t.Up() * 2.2f
                                  : t.Right() * 3.f * sign + t.Forward() * 1.f;
    ++ShotNumber;
    Object* shot = Instantiate(MachineGunProjectilePrefab, t.Position() + offset, t.Rotation());
    if (!shot) return;
    MGProjectile = ObjectRef(shot);
    if (auto* projectile = shot->GetComponent<CannonProjectile>()) projectile->ProjectileType = MGProjectileType;
    // Types 1 and 2 get nearly the same push, with a small random spread. Any other type gets none
    // here.
    if (MGProjectileType == 1) Push(*shot, Random::Range(74000.f, 75000.f));
    else if (MGProjectileType == 2) Push(*shot, static_cast<float>(Random::Range(74000, 75000)));
    if (PlayerInPlane) MarkPlayers<CannonProjectile>(*shot);
}

// --- bombs -----------------------------------------------------------------------------------------

void AirplaneControl::BombDrop() {
    if (BombAmmo > 0 && BombProjectilePrefab) {
        // Chosen by the bombs left: from a load of six, the first five leave from Bomb2LocalPos
        // and the last from Bomb1LocalPos. Without that point the bomb leaves from the aircraft's
        // origin.
        const ObjectRef& release = BombAmmo >= 2 ? Bomb2LocalPos : Bomb1LocalPos;
        const Transform& t = GetTransform();
        Vector3 at = release ? release->GetTransform().Position() : t.Position();
        if (Faction() != 1) at -= t.Up() * 0.5f;
        if (Object* bomb = Instantiate(BombProjectilePrefab, at, t.Rotation())) {
            Bomb = ObjectRef(bomb);
            // The bomb takes over the aircraft's velocity so that it carries on forward as it
            // falls, instead of dropping straight down behind.
            if (auto* body = bomb->GetComponent<Rigidbody>()) body->SetVelocity(Velocity());
            if (PlayerInPlane) MarkPlayers<CannonProjectile>(*bomb);
            Invoke("BombArm", BombArmWait);
        }
        --BombAmmo;
    }
    // Reached on an empty rack too, so repeated presses come here. The IsInvoking test keeps them
    // from queueing a refill each; the one made by the last bomb comes 12 s after it.
    if (BombAmmo == 0 && !IsInvoking("BombsResupply")) Invoke("BombsResupply", ResupplyWait);
}

// The bomb leaves with its collision sphere off, so it cannot strike the aircraft dropping it.
void AirplaneControl::BombArm() {
    // The bomb may already be gone after the wait.
    if (!Bomb) return;
    if (auto* sphere = Bomb->GetComponentInChildren<SphereCollider>(true)) {
        // Both the object and the collider are switched on, as either one being off would keep the
        // sphere from touching anything.
        sphere->GetObject().SetActive(true);
        sphere->SetEnabled(true);
    }
}

void AirplaneControl::BombsResupply() {
    if (Destroyed) return;
    // Drops any refill still queued, so a direct call is not followed by a second one.
    CancelInvoke("BombsResupply");
    const bool bomber = AirplaneType == 3 || AirplaneType == 4;
    BombAmmo = bomber ? 6 : I15 ? 1 : 2;
}

// --- rockets ---------------------------------------------------------------------------------------

void AirplaneControl::RocketFire() {
    if (Destroyed || RocketAmmo <= 0) return;
    // A load larger than its launch points skips the shots that have no point to leave from.
    const Object* point = Point(RocketLocalPos, RocketAmmo - 1);
    // Counts down even when there is no launch point or prefab. Otherwise a load larger than the
    // list would stay stuck on an index that has no point and would not reach the refill at zero.
    --RocketAmmo;
    const bool last = RocketAmmo == 0;
    if (point && RocketProjectilePrefab) {
        const Transform& t = GetTransform();
        if (Object* rocket = Instantiate(RocketProjectilePrefab, point->GetTransform().Position() + t.Forward() * RocketAhead, t.Rotation())) {
            Rocket = ObjectRef(rocket);
            // Rockets are not given the aircraft's velocity as bombs are. For a jet the push grows
            // with speed instead: at 200 it is 25000 + 200 * 200 = 65000, against 25000 for other
            // aircraft.
            Push(*rocket, Jet ? RocketPush + JetRocketPushPerSpeed * AirSpeed() : RocketPush);
            if (PlayerInPlane) MarkPlayers<RocketProjectile>(*rocket);
        }
    }
    if (last && AirplaneType != 3 && AirplaneType != 4) Invoke("RocketsResupply", ResupplyWait);
}

void AirplaneControl::RocketArm() {}

void AirplaneControl::RocketsResupply() {
    if (Destroyed) return;
    CancelInvoke("RocketsResupply");
    RocketAmmo = Jet ? 32 : Helicopter() ? 64 : 6;
}

// --- missiles --------------------------------------------------------------------------------------

void AirplaneControl::MissileFire() {
    if (Destroyed || MissileAmmo <= 0) return;
    const Object* point = Point(MissileLocalPos, MissileAmmo - 1);
    --MissileAmmo;
    // Jets and helicopters give their missile the aircraft's velocity and a target, and are
    // resupplied. On other aircraft it gets none of these.
    const bool guided = Jet || Helicopter();
    if (point && K13MissilePrefab) {
        if (Object* missile = Instantiate(K13MissilePrefab, point->GetTransform().Position(), GetTransform().Rotation())) {
            Missile = ObjectRef(missile);
            if (guided) {
                if (auto* body = missile->GetComponent<Rigidbody>()) body->SetVelocity(Velocity());
                // A target lost or shot down since the lock sends the missile off unguided.
                Object* target = RefAirplaneAI ? RefAirplaneAI->TargetMainAir.Get() : nullptr;
                // The stored target can be a part of an aircraft, so the control is looked up
                // through its parents.
                AirplaneControl* targetPlane = target ? target->GetComponentInParent<AirplaneControl>() : nullptr;
                if (targetPlane && targetPlane->Destroyed) targetPlane = nullptr;
                if (auto* guidance = missile->GetComponent<GuidedMissileControl>())
                    guidance->TargetMainAirplaneControl = Ref<AirplaneControl>(targetPlane);
                // Warns the player when the aircraft he sits in is the target, and records the
                // launching aircraft for the display.
                if (targetPlane && targetPlane->PlayerInPlane && AirplaneUI::Instance) {
                    AirplaneUI::Instance->AircraftGivingWarning = ObjectRef(&GetObject());
                    Show(AirplaneUI::Instance->IRMissileFiredWaningText, true);
                }
            }
        }
    }
    if (MissileAmmo == 0 && guided) Invoke("MissilesResupply", ResupplyWait);
}

void AirplaneControl::MissilesResupply() {
    if (Destroyed) return;
    CancelInvoke("MissilesResupply");
    if (Jet || Helicopter()) MissileAmmo = FullMissiles;
}

// --- infrared seeker -------------------------------------------------------------------------------

void AirplaneControl::IRSeekerLock(Object* target) {
    // A null target is ignored and leaves an existing lock alone. The target goes to the AI
    // component, where MissileFire reads it, even when the player flies.
    if (!target) return;
    IRLockedOnATarget = true;
    if (RefAirplaneAI) RefAirplaneAI->TargetMainAir = ObjectRef(target);
    if (PlayerInPlane && AirplaneUI::Instance) AirplaneUI::Instance->MissileLocked();
}

void AirplaneControl::IRSeekerLockLost() {
    // Clears the flag alone; TargetMainAir keeps the last target.
    IRLockedOnATarget = false;
    if (PlayerInPlane && AirplaneUI::Instance) AirplaneUI::Instance->MissileLockLost();
}

void AirplaneControl::IRLockDetectAircraftInFrontCheck() {
    // Each pass drops the lock first and then opens the sensor for 0.1 s, so a lock outlives the
    // pass only if IRSeekerLock is called again. Without a sensor the lock simply stays lost.
    IRSeekerLockLost();
    if (!RefAirplaneAI || !RefAirplaneAI->IRLockDetect) return;
    RefAirplaneAI->IRLockDetect->SetActive(true);
    Invoke("IRLockDetectDisable", SeekerWindow);
}

void AirplaneControl::IRLockDetectDisable() {
    if (RefAirplaneAI && RefAirplaneAI->IRLockDetect) RefAirplaneAI->IRLockDetect->SetActive(false);
}

void AirplaneControl::IRFlareDrop() {}

void AirplaneControl::ChaffDrop() {}

// --- the player near -------------------------------------------------------------------------------

void AirplaneControl::CheckPlayerNear() {
    // Once he is aboard, the prompt and the active aircraft are left as they are.
    if (PlayerInPlane) return;
    AirplaneManager* manager = AirplaneManager::Instance;
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    if (glm::dot(d, d) < NearSqr) {
        PlayerNear = true;
        const bool union_ = GameManager::Instance && GameManager::Instance->UnionFaction;
        // The player's side is 2 when he plays the Union faction and 1 otherwise, also when there
        // is no GameManager. PlayerNear is set for any aircraft within 8 m, but only one of his
        // side becomes the active one, and only while he is not flying.
        const bool hisSide = Faction() == (union_ ? 2 : 1);
        const bool flying = PlayerMotor::Instance && PlayerMotor::Instance->Flying;
        if (hisSide && !flying && manager) {
            manager->ActiveAirplane = ObjectRef(&GetObject());
            manager->ActiveAirplaneControl = Ref<AirplaneControl>(this);
            manager->ActiveAirplaneMotor = RefAirplaneMotor;
            if (AirplaneUI::Instance) Show(AirplaneUI::Instance->AirplaneNearUI, true);
        }
        return;
    }
    PlayerNear = false;
    // Only the aircraft that is the active one may hide the prompt. Without this test every
    // distant aircraft would switch it off on its own pass while the player stands beside another.
    if (manager && manager->ActiveAirplane.Get() == &GetObject() && AirplaneUI::Instance)
        Show(AirplaneUI::Instance->AirplaneNearUI, false);
}

void AirplaneControl::SetRegion() {
    const Vector3 p = GetTransform().Position();
    // The z test comes first, so a point at x 3000, z -6000 is region 1, not 2. The limits
    // themselves belong to region 0: x 2000 with z -5000 gives 0.
    Region = p.z < -5000.f ? 1 : p.x > 2000.f ? 2 : 0;
}

void AirplaneControl::Describe(TypeInfo<AirplaneControl>& t) {
    using C = AirplaneControl;
    t.Field("RefAirplaneMotor", &C::RefAirplaneMotor)
        .Field("RefAirplaneAI", &C::RefAirplaneAI)
        .Field("PilotAI", &C::PilotAI)
        .Field("Destroyed", &C::Destroyed)
        .Field("Damaged", &C::Damaged)
        .Field("PlayerLeftPlane", &C::PlayerLeftPlane)
        .Field("Crew", &C::Crew)
        .Field("SoldiersSimulated", &C::SoldiersSimulated)
        .Field("MaxSoldiersSimulated", &C::MaxSoldiersSimulated)
        .Field("SoldiersPickedUp", &C::SoldiersPickedUp)
        .Field("SoldiersSpawned", &C::SoldiersSpawned)
        .Field("Jet", &C::Jet)
        .Field("Region", &C::Region)
        .Field("AirBase", &C::AirBase)
        .Field("PilotPosition", &C::PilotPosition)
        .Field("PlayerInPlane", &C::PlayerInPlane)
        .Field("EngineOn", &C::EngineOn)
        .Field("PlayerNear", &C::PlayerNear)
        .Field("Passive", &C::Passive)
        .Field("DelayedTakeOff", &C::DelayedTakeOff)
        .Field("CameraRear", &C::CameraRear)
        .Field("CameraRearLocalPos", &C::CameraRearLocalPos)
        .Field("AirplaneType", &C::AirplaneType)
        .Field("I15", &C::I15)
        .Field("HP", &C::HP)
        .Field("DmgByplayer", &C::DmgByplayer)
        .Field("MGProjectileType", &C::MGProjectileType)
        .Field("ShotNumber", &C::ShotNumber)
        .Field("CooldownMGAI", &C::CooldownMGAI)
        .Field("MachineGunProjectilePrefab", &C::MachineGunProjectilePrefab)
        .Field("MGProjectile", &C::MGProjectile)
        .Field("BombAmmo", &C::BombAmmo)
        .Field("BombProjectilePrefab", &C::BombProjectilePrefab)
        .Field("Bomb", &C::Bomb)
        .Field("Bomb1LocalPos", &C::Bomb1LocalPos)
        .Field("Bomb2LocalPos", &C::Bomb2LocalPos)
        .Field("RocketAmmo", &C::RocketAmmo)
        .Field("RocketProjectilePrefab", &C::RocketProjectilePrefab)
        .Field("Rocket", &C::Rocket)
        .Field("RocketLocalPos", &C::RocketLocalPos)
        .Field("MissileAmmo", &C::MissileAmmo)
        .Field("K13MissilePrefab", &C::K13MissilePrefab)
        .Field("Missile", &C::Missile)
        .Field("MissileLocalPos", &C::MissileLocalPos)
        .Field("IRSeekerOn", &C::IRSeekerOn)
        .Field("IRLockedOnATarget", &C::IRLockedOnATarget)
        .Field("EngineSmokeParticlesL", &C::EngineSmokeParticlesL)
        .Field("EngineSmokeParticlesR", &C::EngineSmokeParticlesR)
        .Field("CrashSmokeParticles", &C::CrashSmokeParticles)
        .Field("CloudParticles", &C::CloudParticles)
        .Field("PilotPrefab", &C::PilotPrefab);
    // Every method name passed to Invoke, IsInvoking or CancelInvoke above has its entry here;
    // renaming a method means changing the string in both places.
    t.Method("UpdateHP", &C::UpdateHP)
        .Method("PlaneDestroyed", &C::PlaneDestroyed)
        .Method("DestroyAirplane", &C::DestroyAirplane)
        .Method("Crash", &C::Crash)
        .Method("EngineStart", &C::EngineStart)
        .Method("EngineStop", &C::EngineStop)
        .Method("MachineGunFire", &C::MachineGunFire)
        .Method("MachineGunSetShot", &C::MachineGunSetShot)
        .Method("MachineGunSingleShotFire", &C::MachineGunSingleShotFire)
        .Method("CooldownStopMGAI", &C::CooldownStopMGAI)
        .Method("BombDrop", &C::BombDrop)
        .Method("BombArm", &C::BombArm)
        .Method("BombsResupply", &C::BombsResupply)
        .Method("RocketFire", &C::RocketFire)
        .Method("RocketArm", &C::RocketArm)
        .Method("RocketsResupply", &C::RocketsResupply)
        .Method("MissileFire", &C::MissileFire)
        .Method("MissilesResupply", &C::MissilesResupply)
        .Method("IRSeekerLockLost", &C::IRSeekerLockLost)
        .Method("IRLockDetectAircraftInFrontCheck", &C::IRLockDetectAircraftInFrontCheck)
        .Method("IRLockDetectDisable", &C::IRLockDetectDisable)
        .Method("IRFlareDrop", &C::IRFlareDrop)
        .Method("ChaffDrop", &C::ChaffDrop)
        .Method("CheckPlayerNear", &C::CheckPlayerNear)
        .Method("SetRegion", &C::SetRegion);
    // Kept apart from the plain methods because MainTimer is a coroutine, started by this name in
    // OnStart and OnEnable.
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(AirplaneControl);
