/*
 * Runs a mounted soldier's decisions as a repeating pass: the sleep check, the marching order, the
 * choice of a target and the attack, then a nudge for a standing horse and a water check.
 * TargetAnalysis filters Targets and sets TargetMain and TargetDistance, from which AttackTarget
 * picks charge, sabre or pistol. Blows and shots finish later through Invoke, so FirePistol checks
 * the rider again before it acts. The body's Opmode links the parts: marching is considered in 0
 * and 3, and StopAttack ends only 2. Sleep hands over to CavalryCTRL, whose own timer wakes him.
 */
#include "squad/CavalryAI.h"

#include <algorithm>

#include "frame/SoundClips.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/StrongpointControl.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "infantry/AmmoPoolAI.h"
#include "infantry/MusketProjectile.h"
#include "infantry/SoldierMotor.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "platform/TrailRenderer.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "squad/CavalryCTRL.h"
#include "squad/CavalryMotor.h"
#include "vehicles/HorseControl.h"

namespace {

float SquaredDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

// Names ending in Sqr hold squared metres, so 60 m is 3600. SightRange is plain metres, as the ray
// takes it.
constexpr float ObjectiveReachSqr = 1000.f * 1000.f;
constexpr float FirstPickSqr = 1000.f * 1000.f;     // squared, as every distance it is compared with
constexpr float AdvanceBeyondSqr = 100.f * 100.f;
constexpr float ForgetBeyondSqr = 100.f * 100.f;
constexpr float ChargeBeyondSqr = 60.f * 60.f;
constexpr float SaberWithinSqr = 10.f * 10.f;
constexpr float SightRange = 200.f;
constexpr float PistolForce = 2000.f;
constexpr int SideOneBulletLayer = 17;
constexpr int SideTwoBulletLayer = 18;

bool RiderTag(const std::string& tag) { return tag == "CavalryS" || tag == "CavalryN"; }

// A living person's object: a soldier's or a rider's body not dead, or the player, who counts as a
// living person wherever he stands.
bool Living(const Object* o) {
    // An object waiting for destruction counts as gone, even while its reference still yields a
    // pointer.
    if (!o || o->DestroyPending()) return false;
    if (o->Tag == "Player") return true;
    if (const auto* body = o->GetComponent<SoldierMotor>()) return !body->Dead;
    if (const auto* rider = o->GetComponent<CavalryMotor>()) return !rider->Dead;
    return false;
}

// Does nothing without a body or an animator, so callers need not test for either.
void SetFlag(const CavalryMotor* body, const char* name, bool value) {
    if (Animator* a = body ? body->HumanAnimator.Get() : nullptr) a->SetBool(name, value);
}

void PlayOn(const Ref<AudioSource>& source, const ClipRef& clip) {
    if (source) source->PlayOneShot(clip);
}

// The point a shot or a look aims at: a rider sits 2 m up.
Vector3 AimPoint(const Object& target, float otherwiseUp) {
    const Transform& t = target.GetTransform();
    // The height follows the target's own up axis, so the point leans with a tilted target.
    return t.Position() + t.Up() * (RiderTag(target.Tag) ? 2.f : otherwiseUp);
}

} // namespace

void CavalryAI::OnStart() {
    SetFlag(FromCavalryMotor.Get(), "Riding", true);
    StartRoutine("MainTimer");
}

// The random wait keeps riders created together from all thinking in the same frame. It also
// stands ahead of the body test, so a pass without a body still yields before the next try.
Routine CavalryAI::MainTimer() {
    for (;;) {
        co_await Wait(Random::Range(2.f, 4.f));
        CavalryMotor* body = FromCavalryMotor.Get();
        if (!body) continue;
        DisableByPlayerRange();
        // A rider in formation gets no marching order here but still fights. His side's objective
        // comes before the flag bearer, who is followed only while there is no objective.
        if (!body->InFormation) {
            const ObjectRef& objective =
                Faction == 1 ? (ConfederacyStrategyManager::Instance ? ConfederacyStrategyManager::Instance->ObjectivePrimary
                                                                      : ObjectRef())
                             : (UnionStrategyManager::Instance ? UnionStrategyManager::Instance->ObjectivePrimary : ObjectRef());
            if (objective) StrategicObjectiveCheck();
            else if (body->CavalryFlagBearerToFollow) FollowCavalryFlagbearer();
        }
        if (!body->Dead) {
            if (Targets.empty()) StopAttack();
            else TargetAnalysis();
        }
        // A horse that should be moving but stands at a speed of 0.01 or less is taken as stuck
        // and made to jump. In state 1 this holds only beyond 25 m from the player (25 * 25 =
        // 625); nearer than that a standing horse is left alone.
        const HorseControl* horse = body->Horse();
        if (horse && (body->Opmode == 3 || (body->Opmode == 1 && body->DistanceToPlayerSqr > 625.f)) &&
            horse->Speed <= 0.01f)
            body->Jump();
        // Height 0 is the water line. Above it the rider's place is kept as the last dry one; at
        // or below it he is flagged to return and sent into state 1. The check runs only in state
        // 0, so this method clears the flag only once he is back in that state on dry land.
        if (body->Opmode == 0 && horse) {
            if (horse->GetTransform().Position().y > 0.f) {
                body->LastDryPosition = GetTransform().Position();
                body->ReturningToDryLand = false;
            } else {
                body->ReturningToDryLand = true;
                body->Opmode1();
            }
        }
    }
}

// --- sleeping by distance -------------------------------------------------------------------------

void CavalryAI::DisableByPlayerRange() {
    const CavalryCTRL* sw = FromCavalryCTRL.Get();
    // A rider already asleep is left alone, so the waking timer is not started a second time.
    if (sw && sw->Disabled) return;
    const Object* player = PlayerMotor::Player.Get();
    if (!player) return;
    const CavalryMotor* body = FromCavalryMotor.Get();
    const MeshRenderer* mesh = body ? body->SoldierSkinnedMesh.Get() : nullptr;
    // Both ranges default to 0, so a rider whose ranges are left unset falls asleep at any
    // distance from the player.
    const float limit = mesh && mesh->IsVisible() ? DisableRangeVisible : DisableRange;
    if (SquaredDistance(GetTransform().Position(), player->GetTransform().Position()) > limit * limit)
        DisableSoldierImplement();
}

void CavalryAI::DisableSoldierImplement() {
    CavalryCTRL* sw = FromCavalryCTRL.Get();
    if (sw) {
        sw->Disabled = true;
        // The waking timer runs on CavalryCTRL, which this method leaves enabled, while the brain
        // itself is switched off in the last step.
        sw->StartRoutine("MainTimer");
    }
    CavalryMotor* body = FromCavalryMotor.Get();
    if (body) body->SetEnabled(false);
    if (HorseControl* horse = body ? body->Horse() : FromHorseControl.Get()) {
        if (Animator* a = horse->HorseAnimator.Get()) a->SetEnabled(false);
        Rigidbody* rb = horse->HorseRigidbody.Get();
        if (!rb) rb = horse->GetComponent<Rigidbody>();
        if (rb) {
            // Gravity goes off together with the colliders below; with only the colliders off, the
            // horse would drop through the ground.
            rb->UseGravity = false;
            rb->Sleep();
        }
        for (const ObjectRef& part : {horse->HorseBodyCol, horse->HorseFeetCol})
            if (Object* o = part.Get())
                for (Collider* c : o->GetComponents<Collider>()) c->SetEnabled(false);
    }
    if (body)
        if (auto* capsule = body->GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    Show(SoldierDetect, false);
    SetEnabled(false);
}

// --- marching -------------------------------------------------------------------------------------

void CavalryAI::StrategicObjectiveCheck() {
    CavalryMotor* body = FromCavalryMotor.Get();
    const WarManager* war = WarManager::Instance;
    // Only a rider in state 0 or 3 takes the order, and only in the sector where the war is
    // active, so an attack under way is not broken off for a march.
    if (!body || (body->Opmode != 0 && body->Opmode != 3) || !war || body->Sector != war->ActiveSector) return;
    const Object* objective = Faction == 1
                                  ? (ConfederacyStrategyManager::Instance ? ConfederacyStrategyManager::Instance->ObjectivePrimary.Get() : nullptr)
                                  : (UnionStrategyManager::Instance ? UnionStrategyManager::Instance->ObjectivePrimary.Get() : nullptr);
    if (!objective) return;
    const Vector3 at = objective->GetTransform().Position();
    if (SquaredDistance(at, GetTransform().Position()) > ObjectiveReachSqr) return;
    const auto* point = objective->GetComponent<StrongpointControl>();
    // An objective without a StrongpointControl counts as outside Louisiana, so only riders who
    // are outside it too may march there.
    if ((point && point->LocatedInLouisiana) != body->InLouisiana) return;
    // Each pass draws a new point, from 20 m below to 19 m above the objective's coordinate on
    // each level axis, which spreads the riders instead of crowding them on one spot.
    const int x = Random::RangeInclusive(-20, 19);
    const int z = Random::RangeInclusive(-20, 19);
    Waypoint = at + Vector3(static_cast<float>(x), 0.f, static_cast<float>(z));
    const HorseControl* horse = body->Horse();
    const Vector3 from = horse ? horse->GetTransform().Position() : GetTransform().Position();
    // The goal is brought to the horse's height so that hills do not add to the distance. From (0,
    // 5, 0) to a waypoint at (60, 40, 70) this gives 3600 + 4900 = 8500, below the 10000 needed to
    // set off.
    const Vector3 level(Waypoint.x, from.y, Waypoint.z);
    DistanceToObjectiveSqr = SquaredDistance(from, level);
    if (DistanceToObjectiveSqr > AdvanceBeyondSqr) body->Opmode3();
}

void CavalryAI::FollowCavalryFlagbearer() {
    CavalryMotor* body = FromCavalryMotor.Get();
    if (!body) return;
    Object* bearer = body->CavalryFlagBearerToFollow.Get();
    const CavalryMotor* his = bearer ? bearer->GetComponentInChildren<CavalryMotor>() : nullptr;
    // A bearer who is gone or has no motor is forgotten, and later passes no longer come here for
    // him.
    if (!his) {
        body->CavalryFlagBearerToFollow = nullptr;
        return;
    }
    // Only the marching state is copied; this rider's Waypoint stays as it was.
    if (his->Opmode == 3) body->Opmode3();
}

// --- choosing and attacking -----------------------------------------------------------------------

// The gone and the dead leave the list first, so the choice walks only the living and nothing it
// walks changes under it; those beyond 100 m may still be attacked this pass and go after it.
void CavalryAI::TargetAnalysis() {
    std::erase_if(Targets, [](const ObjectRef& r) { return !Living(r.Get()); });
    // Starting at 1000 m squared lets a first candidate within that range win. With candidates at
    // 50 m and then 30 m, 2500 beats 1000000 and 900 beats 2500, so without the coin toss below
    // the nearer one is chosen.
    TargetDistance = FirstPickSqr;
    TargetsToRemove.clear();
    // AttackTarget can erase an entry from Targets during the loop; the copy keeps both the
    // iteration and the random index valid.
    const std::vector<ObjectRef> candidates = Targets;
    const Vector3 me = GetTransform().Position();
    const auto count = static_cast<int>(candidates.size());
    for (const ObjectRef& entry : candidates) {
        distance = SquaredDistance(entry->GetTransform().Position(), me);
        if (distance > ForgetBeyondSqr) TargetsToRemove.push_back(entry);
        if (distance >= TargetDistance) continue;
        TargetDistance = distance;
        TargetMain = entry;
        // Half the time the nearer entry gives way to a drawn one, so riders do not all go for the
        // same man. TargetDistance must change with it, because AttackTarget chooses the weapon by
        // it and later candidates are measured against it.
        if (Random::Value() < 0.5f) {
            TargetMain = candidates[static_cast<std::size_t>(std::max(0, Random::RangeInclusive(0, count - 2)))];
            TargetDistance = SquaredDistance(TargetMain->GetTransform().Position(), me);
        }
        // This can be reached more than once in a pass, each time a later candidate is closer than
        // the current choice, so one pass may order several attacks.
        RaycastTargetLineOfSight();
        if (LineOfSight) AttackTarget();
    }
    for (const ObjectRef& gone : TargetsToRemove) std::erase(Targets, gone);
    // TargetMain may be null here because AttackTarget has just dropped a target who was no longer
    // living.
    if (!TargetMain || !LineOfSight) StopAttack();
}

void CavalryAI::RaycastTargetLineOfSight() {
    const Object* target = TargetMain.Get();
    if (!target) return;
    const Transform& own = GetTransform();
    // The ray starts 2 m up, at the height of a mounted man, so that it does not begin inside his
    // own horse's legs or the ground.
    const Vector3 from = own.Position() + own.Up() * 2.f;
    targetvector = AimPoint(*target, 1.f) - from;
    if (!Physics::Raycast(from, targetvector, RaycastTargetHit, SightRange)) return;
    // A hit without an object gives an empty tag, which matches none of the names below.
    const std::string& tag = RaycastTargetHit.HitObject ? RaycastTargetHit.HitObject->Tag : std::string();
    // An enemy rider is seen as well as his horse.
    const bool sideOne = Faction == 1;
    LineOfSight = tag == (sideOne ? "SoldierN" : "SoldierS") || tag == (sideOne ? "CavalryN" : "CavalryS") ||
                  tag == "Horse" || tag == "Player";
}

void CavalryAI::AttackTarget() {
    CavalryMotor* body = FromCavalryMotor.Get();
    if (!body) return;
    if (!Living(TargetMain.Get())) {
        // Taken off the list as well, so that the next pass does not pick him up again.
        std::erase(Targets, TargetMain);
        TargetMain = nullptr;
        return;
    }
    // The squared distance picks the weapon: 70 m gives 4900, over 3600, and he charges; 30 m
    // gives 900 and he fires; 8 m gives 64, within 100, and he uses the sabre. A flag bearer skips
    // charge and sabre and takes the pistol at every distance.
    const float d = TargetDistance;
    if (d > ChargeBeyondSqr && !body->FlagBearer) {
        SetFlag(body, "SaberCharge", true);
        body->Opmode2();
        return;
    }
    if (d <= SaberWithinSqr && !body->FlagBearer) {
        SetFlag(body, "SaberCharge", false);
        // Dropping the aim also cancels the effect of a shot queued earlier, since FirePistol
        // gives up when he is not aiming.
        StopAiming();
        SaberAttack();
        return;
    }
    SetFlag(body, "SaberCharge", false);
    body->Opmode2();
    if (const SoundClips* clips = SoundClips::Instance) {
        // LetsGo has a chance of 0.6; the remaining 0.4 is split evenly, 0.2 each, between
        // ShootHim and Fire.
        if (Random::Value() > 0.4f) PlayOn(body->MainAudioSource, clips->LetsGo);
        else PlayOn(body->MainAudioSource, Random::Value() < 0.5f ? clips->ShootHim : clips->Fire);
    }
    AimPistol();
    Invoke("FirePistol", 1.f);
}

void CavalryAI::StopAttack() {
    CavalryMotor* body = FromCavalryMotor.Get();
    // Only state 2 is ended, so a marching rider without targets marches on.
    if (!body || body->Opmode != 2) return;
    body->Opmode0();
    StopAiming();
    TargetMain = nullptr;
}

void CavalryAI::AimPistol() {
    CavalryMotor* body = FromCavalryMotor.Get();
    if (!body) return;
    // Aiming mirrors the animator's Aim flag, so repeated calls with the same target do not set
    // the flag again.
    if (TargetMain && !body->Aiming) {
        SetFlag(body, "Aim", true);
        body->Aiming = true;
    } else if (!TargetMain && body->Aiming) {
        StopAiming();
    }
}

void CavalryAI::StopAiming() {
    CavalryMotor* body = FromCavalryMotor.Get();
    if (!body) return;
    SetFlag(body, "Aim", false);
    body->Aiming = false;
}

// The blow lasts 2 s: the animation flag, the body's flag and the damage collider go on together
// here and off together in StopSaberAttack.
void CavalryAI::SaberAttack() {
    CavalryMotor* body = FromCavalryMotor.Get();
    if (!body) return;
    SetFlag(body, "SaberAttack", true);
    body->SaberAttack = true;
    Show(SaberDmgCol, true);
    Invoke("StopSaberAttack", 2.f);
}

void CavalryAI::StopSaberAttack() {
    CavalryMotor* body = FromCavalryMotor.Get();
    if (!body) return;
    SetFlag(body, "SaberAttack", false);
    body->SaberAttack = false;
    Show(SaberDmgCol, false);
}

void CavalryAI::FirePistol() {
    CavalryMotor* body = FromCavalryMotor.Get();
    const Object* target = TargetMain.Get();
    // A second has passed since the order, and he may have died or lowered the pistol; then there
    // is no shot, sound or smoke. A lost target does not stop him: the pistol fires the way it
    // already points.
    if (!body || body->Dead || !body->Aiming) return;
    Object* pistol = body->Pistol.Get();
    if (pistol && target) {
        Transform& p = pistol->GetTransform();
        const Vector3 aim = RiderTag(target->Tag) ? AimPoint(*target, 0.f) : target->GetTransform().Position();
        // LookRotation needs a direction, and a zero vector has none, so the pistol keeps its
        // rotation when the two points coincide.
        if (aim != p.Position()) p.SetRotation(Math::LookRotation(aim - p.Position()));
    }
    // Several attacks in one pass queue several shots; the first to go off drops the rest.
    CancelInvoke("FirePistol");
    if (AudioSource* source = body->PistolAudioSource.Get()) {
        source->Pitch = Random::Range(0.98f, 1.f);
        if (const SoundClips* clips = SoundClips::Instance) source->PlayOneShot(clips->MusketSpringfieldFire);
    }
    // Spent bullets rest in the riflemen's pool: a rider draws his from there as they do, and
    // makes one from his template only where no pool is kept.
    const Transform& muzzle = pistol ? pistol->GetTransform() : GetTransform();
    // The round starts one metre ahead of the pistol, or of the rider if there is no pistol
    // object, so that it does not begin inside it.
    const Vector3 from = muzzle.Position() + muzzle.Forward();
    Object* round = nullptr;
    if (AmmoPoolAI* pool = AmmoPoolAI::Instance) {
        // The leading :: is needed because the field MusketProjectile hides the class of that
        // name. A pool with no bullet to give leaves round null: nothing flies, though sound and
        // smoke still come.
        if (::MusketProjectile* bullet = pool->GetRifleBullet()) {
            bullet->ReadyForAmmoPoolAI = false;
            bullet->ProjectileFiredAmmoPoolAI();
            round = &bullet->GetObject();
            if (Rigidbody* rb = bullet->ProjectileRigidbody.Get()) rb->Teleport(from, muzzle.Rotation());
            else round->GetTransform().SetPositionAndRotation(from, muzzle.Rotation());
            if (TrailRenderer* trail = bullet->TrailRenderer.Get()) trail->SetEnabled(true);
        }
    } else if (MusketProjectilePrefab) {
        round = Instantiate(MusketProjectilePrefab, from, muzzle.Rotation());
        if (round) round->GetTransform().SetParent(nullptr, true);
    }
    MusketProjectile = round;
    if (round) {
        // A pooled bullet may last have flown for the other side, so the layer is set for every
        // shot.
        round->SetLayer(Faction == 1 ? SideOneBulletLayer : SideTwoBulletLayer);
        round->SetActive(true);                // a bullet rests switched off
        if (auto* rb = round->GetComponent<Rigidbody>()) {
            // The push comes after the round is switched on and awake, so that it acts on a live
            // body.
            rb->WakeUp();
            rb->AddForce(round->GetTransform().Forward() * PistolForce);
        }
        if (auto* bullet = round->GetComponent<::MusketProjectile>(); bullet && CommandedByPlayer)
            bullet->ShotBySoldierUnderCommand = true;
    }
    Show(body->PistolFireSmoke, true);
    Show(body->PistolFireParticles, true);
    Show(body->PistolSmokeCloudParticles, true);
    // Each effect has its own end: the fire particles after 1 s, the smoke after 2 s and the cloud
    // after 5 s.
    Invoke("PistolSmokeParticleOff", 2.f);
    Invoke("PistolFireParticleOff", 1.f);
    Invoke("PistolSmokeCloudParticleOff", 5.f);
}

void CavalryAI::PistolSmokeParticleOff() {
    CavalryMotor* body = FromCavalryMotor.Get();
    if (!body) return;
    Show(body->PistolFireSmoke, false);
    // About half the shots are followed by a shout as the smoke clears.
    if (Random::Value() > 0.5f)
        if (const SoundClips* clips = SoundClips::Instance) PlayOn(body->MainAudioSource, clips->CommenceFiring);
}

void CavalryAI::PistolFireParticleOff() {
    if (CavalryMotor* body = FromCavalryMotor.Get()) Show(body->PistolFireParticles, false);
}

void CavalryAI::PistolSmokeCloudParticleOff() {
    if (CavalryMotor* body = FromCavalryMotor.Get()) Show(body->PistolSmokeCloudParticles, false);
}

void CavalryAI::Describe(TypeInfo<CavalryAI>& t) {
    using C = CavalryAI;
    t.Field("FromCavalryMotor", &C::FromCavalryMotor).Field("FromCavalryCTRL", &C::FromCavalryCTRL)
        .Field("FromHorseControl", &C::FromHorseControl).Field("CommandedByPlayer", &C::CommandedByPlayer)
        .Field("SoldierDetect", &C::SoldierDetect).Field("SoldierDetectCol", &C::SoldierDetectCol)
        .Field("DisableRange", &C::DisableRange).Field("DisableRangeVisible", &C::DisableRangeVisible)
        .Field("Waypoint", &C::Waypoint).Field("TargetMain", &C::TargetMain).Field("Targets", &C::Targets)
        .Field("TargetDistance", &C::TargetDistance).Field("DistanceToObjectiveSqr", &C::DistanceToObjectiveSqr)
        .Field("MusketProjectilePrefab", &C::MusketProjectilePrefab).Field("MusketProjectile", &C::MusketProjectile)
        .Field("SaberDmgCol", &C::SaberDmgCol).Field("Faction", &C::Faction)
        .Field("StrongholdNear", &C::StrongholdNear).Field("Stronghold", &C::Stronghold)
        .Field("LineOfSight", &C::LineOfSight).Field("DisplayText", &C::DisplayText)
        .Field("DisplayStateText", &C::DisplayStateText);
    // The strings handed to Invoke above are names registered here, so a method and its string
    // must be renamed together.
    t.Method("DisableByPlayerRange", &C::DisableByPlayerRange)
        .Method("DisableSoldierImplement", &C::DisableSoldierImplement)
        .Method("StrategicObjectiveCheck", &C::StrategicObjectiveCheck)
        .Method("FollowCavalryFlagbearer", &C::FollowCavalryFlagbearer).Method("TargetAnalysis", &C::TargetAnalysis)
        .Method("RaycastTargetLineOfSight", &C::RaycastTargetLineOfSight).Method("AttackTarget", &C::AttackTarget)
        .Method("StopAttack", &C::StopAttack).Method("AimPistol", &C::AimPistol).Method("StopAiming", &C::StopAiming)
        .Method("SaberAttack", &C::SaberAttack).Method("StopSaberAttack", &C::StopSaberAttack)
        .Method("FirePistol", &C::FirePistol).Method("PistolSmokeParticleOff", &C::PistolSmokeParticleOff)
        .Method("PistolFireParticleOff", &C::PistolFireParticleOff)
        .Method("PistolSmokeCloudParticleOff", &C::PistolSmokeCloudParticleOff);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(CavalryAI);
