/*
 * Flies a missile from its first enabling to its burst and clean-up. OnEnable starts two timed
 * routines: one steers and pushes, the other measures the distance to the target and sets off the
 * warhead; contact with the terrain sets it off too. ExplodeWarhead acts once, stops both
 * routines, makes the blast trigger and effects, and queues the later steps by name, with delays
 * from a table chosen by warhead. Those steps run on this component, so the missile object has to
 * outlive them; SelfDestruct ends it and takes leftover smoke and triggers along.
 */
#include "air/GuidedMissileControl.h"

#include "air/AirplaneControl.h"
#include "air/ScudManager.h"
#include "air/ScudMissileControl.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "platform/TrailRenderer.h"
#include "platform/World.h"

namespace {

constexpr float FlightStep = 0.033f;            // seconds between flight updates
constexpr float EnginePush = 24000.f;
constexpr float NearFuseCheck = 0.25f;
constexpr float BallisticStraightTime = 1.f;    // seconds a ballistic missile climbs before it turns
// Compared with squared distances, which saves the square root: 90 away gives 8100, below 10000,
// and counts as reached.
constexpr float ImpactReachSqr = 100.f * 100.f;
constexpr float BlastTriggerLife = 0.2f;
constexpr float EffectHeight = 2.f;

// Seconds after the burst at which each part of it goes, by kind.
struct CleanUp {
    // Missile is the largest delay in each row below, because the other steps are calls on the
    // missile's own component and would be lost with it: ChemX smoke that goes at 48 s needs a
    // missile that stays until 50 s.
    float Fire, LingerSmoke, BlastSmoke, Missile;
    float Waves[4];                              // cloud waves; a negative first entry: none
};
constexpr CleanUp NotBallistic{0.5f, 6.f, 1.f, 7.f, {-1.f, 0.f, 0.f, 0.f}};
constexpr CleanUp Standard{0.5f, 12.f, 12.f, 13.f, {-1.f, 0.f, 0.f, 0.f}};
constexpr CleanUp ChemX{0.5f, 12.f, 48.f, 50.f, {3.f, 6.f, 9.f, 12.f}};
constexpr CleanUp CloudX{0.5f, 12.f, 24.f, 60.f, {0.f, 1.f, 2.f, 3.f}};

// Takes the result of Warhead(). Types 2 and 3 are the ones with cloud waves; 0, 1 and unlisted
// numbers fall to Standard.
const CleanUp& CleanUpFor(int warhead) {
    switch (warhead) {
    case -1: return NotBallistic;
    case 2: return ChemX;
    case 3: return CloudX;
    default: return Standard;
    }
}

float SqrDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

// Clears the reference after the destroy, so a second call on the same reference does nothing.
void DestroyRef(ObjectRef& object) {
    if (object) Destroy(object.Get());
    object = ObjectRef();
}

} // namespace

void GuidedMissileControl::OnEnable() {
    // Disabling and enabling a missile again must not restart its routines or queue another
    // lifetime.
    if (launched) return;
    launched = true;
    MissileLaunch();
    // Limits the life of a missile that never bursts. The ballistic flag is tested first and wins
    // if both are set.
    Invoke("SelfDestruct", BallisticMissileType ? 60.f : SoyuzSpaceRocketType ? 80.f : 16.f);
}

void GuidedMissileControl::MissileLaunch() {
    RestartRoutine("FlightUpdateTimer");
    RestartRoutine("ProximityTimer");
}

Routine GuidedMissileControl::FlightUpdateTimer() {
    for (;;) {
        // The wait comes before the first update, so a launcher that sets the target right after
        // instantiating the missile is in time.
        co_await Wait(FlightStep);
        FlightUpdate();
    }
}

Routine GuidedMissileControl::ProximityTimer() {
    for (;;) {
        co_await Wait(ProximityCheckTime);
        CheckTargetProximity();
        if (WarheadExploded) co_return;
        if (TargetDistanceSqr < ProximityFuseRange * 10.f) ProximityCheckTime = NearFuseCheck;
    }
}

void GuidedMissileControl::TurnTowards(const Vector3& direction) {
    Transform& t = GetTransform();
    t.SetRotation(Math::LookRotation(Math::RotateTowards(t.Forward(), direction, Agility)));
}

// An aircraft target takes precedence over a ballistic missile's ground point. With neither, the
// heading is left alone and only the push applies.
void GuidedMissileControl::FlightUpdate() {
    const float dt = Time::DeltaTime();
    BurnTime += dt;
    const Vector3 position = GetTransform().Position();
    // A target shot down and gone reads as none: the missile flies on as one without a target.
    if (const AirplaneControl* target = TargetMainAirplaneControl.Get()) {
        TargetDirection = target->GetTransform().Position() - position;
        TurnTowards(TargetDirection);
    } else if (const ScudMissileControl* scud = RefScudMissileControl.Get();
               BallisticMissileType && scud && BurnTime > BallisticStraightTime && !WarheadExploded) {
        TargetDirection = scud->TargetCoordinates - position;
        TurnTowards(TargetDirection);
    }
    if (WarheadExploded) return;
    // The push comes after the turn, so it acts along this update's heading. Without a rigidbody
    // the missile still turns but gets no force.
    if (Rigidbody* body = MissileRigidbody.Get())
        body->AddForce(GetTransform().Forward() * (EnginePush * dt * RocketEnginePowerFactor));
}

void GuidedMissileControl::CheckTargetProximity() {
    const Vector3 position = GetTransform().Position();
    if (const AirplaneControl* target = TargetMainAirplaneControl.Get()) {
        TargetDistanceSqr = SqrDistance(target->GetTransform().Position(), position);
        // With a fuse range of 20, a distance of 19 bursts (361 < 400) and exactly 20 does not.
        if (TargetDistanceSqr < ProximityFuseRange * ProximityFuseRange) ExplodeWarhead();
        return;
    }
    const ScudMissileControl* scud = RefScudMissileControl.Get();
    if (!BallisticMissileType || !scud) return;
    TargetDistanceSqr = SqrDistance(scud->TargetCoordinates, position);
    // Both conditions must hold: height zero or below, and less than 100 from the target point. An
    // offset of (60, -5, 60) gives 3600 + 25 + 3600 = 7225 and passes; a missile still above zero
    // waits for a later check.
    if (position.y > 0.f || TargetDistanceSqr >= ImpactReachSqr) return;
    // The burst that follows stops the routine behind this check, so a later check does not log
    // the damage again.
    if (ScudManager* scuds = ScudManager::Instance) scuds->SimulateAndLogDamage(position);
    ExplodeWarhead();
}

void GuidedMissileControl::OnCollisionEnter(const Collision& collision) {
    if (collision.Tag() == "Terrain") ExplodeWarhead();
}

// A linked scud decides the type by itself. A ballistic missile without one counts as type 0 and
// so gets the Standard delays.
int GuidedMissileControl::Warhead() const {
    if (const ScudMissileControl* scud = RefScudMissileControl.Get()) return scud->WarheadType;
    return BallisticMissileType ? 0 : -1;
}

void GuidedMissileControl::ExplodeWarhead() {
    // The fuse and a terrain contact can both arrive here; the flag lets the first through, so
    // effects and clean-up are not doubled.
    if (WarheadExploded) return;
    WarheadExploded = true;
    StopRoutine("FlightUpdateTimer");
    StopRoutine("ProximityTimer");
    Show(MissileMesh, false);
    if (TrailRenderer* trail = TrailRend.Get()) trail->SetEnabled(false);
    const SoundClips* clips = SoundClips::Instance;
    if (clips && SoundSources2D::Instance) SoundSources2D::Instance->PlaySound(clips->CannonShellExplosion, 0.5f, 1.f);
    const Vector3 position = GetTransform().Position();
    const Quaternion level(1.f, 0.f, 0.f, 0.f);
    const Quaternion pointingUp = Math::Euler({-90.f, 0.f, 0.f});
    // Smoke and cloud keep the burst's x and z but start at a fixed height: a burst at (40, 15,
    // 90) puts them at (40, 2, 90). The blast trigger uses the real position.
    const Vector3 ground(position.x, EffectHeight, position.z);
    MakeBlastTrigger(0.f);
    Show(RocketFireParticles, false);
    Show(RocketSmokeParticles, false);
    Show(ExplosionFireParticles, true);
    if (ExplosionSmokeBlastParticlesPrefab)
        ExplosionSmokeBlastParticles = ObjectRef(Instantiate(ExplosionSmokeBlastParticlesPrefab, ground, pointingUp));
    // Type 3 gets the energy cloud in place of lingering smoke. Without a scud neither is made,
    // and the smoke's queued destroy then finds an empty reference.
    if (const ScudMissileControl* scud = RefScudMissileControl.Get()) {
        if (scud->WarheadType == 3) {
            if (ExplosionEnergyCloudAllParticlesPrefab)
                EnergyCloudAllParticles = ObjectRef(Instantiate(ExplosionEnergyCloudAllParticlesPrefab, ground, level));
        } else if (ExplosionSmokeLingerParticlesPrefab) {
            ExplosionSmokeLingerParticles = ObjectRef(Instantiate(ExplosionSmokeLingerParticlesPrefab, ground, pointingUp));
        }
    }
    const CleanUp& plan = CleanUpFor(Warhead());
    Invoke("DisableExplosionFireParticles", plan.Fire);
    Invoke("DestroyExplosionSmokeLingerParticles", plan.LingerSmoke);
    Invoke("DestroyExplosionSmokeBlastParticles", plan.BlastSmoke);
    Invoke("SelfDestruct", plan.Missile);
    if (plan.Waves[0] < 0.f) return;
    for (float at : plan.Waves) Invoke("ChemicalWarheadIncreaseColliderSize", at);
}

void GuidedMissileControl::MakeBlastTrigger(float radius) {
    if (!ExplosionDmgColliderPrefab) return;
    Object* trigger = Instantiate(ExplosionDmgColliderPrefab, GetTransform().Position(), Quaternion(1.f, 0.f, 0.f, 0.f));
    if (!trigger) return;
    SphereCollider* sphere = trigger->GetComponent<SphereCollider>();
    if (sphere && radius > 0.f) sphere->Radius = radius;
    DmgCol = ObjectRef(trigger);
    // DmgCol holds just the newest trigger, so the queue keeps the earlier ones reachable. All
    // have the same life, which makes the destroy calls fall due in queue order.
    blastTriggers.push_back(DmgCol);
    Invoke("DestroyExplosionDmgCol", BlastTriggerLife);
}

// The radius grows before it is used: from the default 150 the four waves measure 187.5, about
// 234.4, 293.0 and 366.2.
void GuidedMissileControl::ChemicalWarheadIncreaseColliderSize() {
    ++ChemDmgColRadiusChangeCount;
    ChemDmgColRadius *= 1.25f;
    MakeBlastTrigger(ChemDmgColRadius);
}

// The oldest trigger goes: a wave made meanwhile keeps its own 0.2 s.
void GuidedMissileControl::DestroyExplosionDmgCol() {
    if (blastTriggers.empty()) return;
    ObjectRef oldest = blastTriggers.front();
    blastTriggers.pop_front();
    DestroyRef(oldest);
}

void GuidedMissileControl::DestroyExplosionSmokeBlastParticles() { DestroyRef(ExplosionSmokeBlastParticles); }

void GuidedMissileControl::DestroyExplosionSmokeLingerParticles() { DestroyRef(ExplosionSmokeLingerParticles); }

void GuidedMissileControl::DisableExplosionFireParticles() { Show(ExplosionFireParticles, false); }

// The energy cloud is left to end by its own template.
void GuidedMissileControl::SelfDestruct() {
    // SelfDestruct is queued at launch and again at the burst, so a call may find the destroy
    // already pending.
    if (GetObject().DestroyPending()) return;
    // Smoke and triggers are objects of their own. If the lifetime runs out before their timed
    // steps, those steps are lost with the missile, so they are destroyed here.
    DestroyRef(ExplosionSmokeBlastParticles);
    DestroyRef(ExplosionSmokeLingerParticles);
    DestroyRef(DmgCol);
    for (ObjectRef& trigger : blastTriggers) DestroyRef(trigger);
    Destroy(&GetObject());
}

void GuidedMissileControl::Describe(TypeInfo<GuidedMissileControl>& t) {
    using G = GuidedMissileControl;
    t.Field("TargetMainAirplaneControl", &G::TargetMainAirplaneControl)
        .Field("RefScudMissileControl", &G::RefScudMissileControl)
        .Field("BallisticMissileType", &G::BallisticMissileType)
        .Field("SoyuzSpaceRocketType", &G::SoyuzSpaceRocketType)
        .Field("MissileRigidbody", &G::MissileRigidbody)
        .Field("TrailRend", &G::TrailRend)
        .Field("MissileMesh", &G::MissileMesh)
        .Field("WarheadExploded", &G::WarheadExploded)
        .Field("ProximityFuseRange", &G::ProximityFuseRange)
        .Field("ExplosionDmgColliderPrefab", &G::ExplosionDmgColliderPrefab)
        .Field("TargetDirection", &G::TargetDirection)
        .Field("TargetDistanceSqr", &G::TargetDistanceSqr)
        .Field("DmgCol", &G::DmgCol)
        .Field("RocketEnginePowerFactor", &G::RocketEnginePowerFactor)
        .Field("BurnTime", &G::BurnTime)
        .Field("Agility", &G::Agility)
        .Field("RocketFireParticles", &G::RocketFireParticles)
        .Field("RocketSmokeParticles", &G::RocketSmokeParticles)
        .Field("ExplosionFireParticles", &G::ExplosionFireParticles)
        .Field("ExplosionSmokeBlastParticlesPrefab", &G::ExplosionSmokeBlastParticlesPrefab)
        .Field("ExplosionSmokeBlastParticles", &G::ExplosionSmokeBlastParticles)
        .Field("ExplosionSmokeLingerParticlesPrefab", &G::ExplosionSmokeLingerParticlesPrefab)
        .Field("ExplosionSmokeLingerParticles", &G::ExplosionSmokeLingerParticles)
        .Field("ExplosionEnergyCloudAllParticlesPrefab", &G::ExplosionEnergyCloudAllParticlesPrefab)
        .Field("EnergyCloudAllParticles", &G::EnergyCloudAllParticles)
        .Field("ProximityCheckTime", &G::ProximityCheckTime)
        .Field("ChemDmgColRadius", &G::ChemDmgColRadius)
        .Field("ChemDmgColRadiusChangeCount", &G::ChemDmgColRadiusChangeCount)
        .Field("RocketEngineSource", &G::RocketEngineSource);
    // Routines and methods are started by these strings in RestartRoutine, StopRoutine and Invoke;
    // rename a method in both places.
    t.Routine("FlightUpdateTimer", &G::FlightUpdateTimer).Routine("ProximityTimer", &G::ProximityTimer);
    t.Method("MissileLaunch", &G::MissileLaunch)
        .Method("FlightUpdate", &G::FlightUpdate)
        .Method("CheckTargetProximity", &G::CheckTargetProximity)
        .Method("ExplodeWarhead", &G::ExplodeWarhead)
        .Method("SelfDestruct", &G::SelfDestruct)
        .Method("DestroyExplosionDmgCol", &G::DestroyExplosionDmgCol)
        .Method("DestroyExplosionSmokeBlastParticles", &G::DestroyExplosionSmokeBlastParticles)
        .Method("DestroyExplosionSmokeLingerParticles", &G::DestroyExplosionSmokeLingerParticles)
        .Method("DisableExplosionFireParticles", &G::DisableExplosionFireParticles)
        .Method("ChemicalWarheadIncreaseColliderSize", &G::ChemicalWarheadIncreaseColliderSize);
}

REGISTER_COMPONENT(GuidedMissileControl);
