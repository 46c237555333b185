/*
 * Runs two polling loops per person and the actions they lead to. The wake-up loop compares the
 * squared distance to the player with one of two ranges, asks MayWake, and hands over to
 * EnableSoldier, which switches brain, body, sensor, physics, sound and meshes back on and stops
 * the loop. The other loop refreshes the near-player state every four seconds and may set off a
 * cheer, which ends through delayed calls. Disabled links the parts: enabling starts the wake-up
 * loop only while it is set, and EnableSoldier does nothing once it is clear.
 */
#include "infantry/SoldierCTRL.h"

#include "frame/SoundClipsQuelmira.h"
#include "frame/TimeManager.h"
#include "government/CivilianManager.h"
#include "government/MinistryOfJusticeManager.h"
#include "government/NationManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "player/PlayerMotor.h"
#include "squad/OfficerAI.h"

namespace {

// Kept squared to match SquaredDistance, which takes no root: 20 m becomes 400.
constexpr float NearPlayerSqr = 20.f * 20.f;
constexpr float FallenBelow = -20.f;           // metres: fallen through the ground
constexpr float CurfewWakeChance = 0.002f;     // per check, for a night-active civilian

float SquaredDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

// A sleeper's body lies asleep in the physics world, so it is moved there too.
void SoldierCTRL::PutBack(Transform& own, const Vector3& at) {
    const SoldierMotor* body = FromSoldierMotor.Get();
    if (Rigidbody* rb = body ? body->HumanRigidBody.Get() : nullptr) rb->Teleport(at, own.Rotation());
    else own.SetPosition(at);
}

// --- lifecycle -----------------------------------------------------------------------------------

void SoldierCTRL::OnEnable() {
    // Stopped by name first, so enabling again starts the loop afresh instead of adding to one
    // still running.
    StopRoutine("NearPlayerCheckTimer");
    StartRoutine("NearPlayerCheckTimer");
    if (Disabled) {
        StopRoutine("MainTimer");
        StartRoutine("MainTimer");
    }
}

// Beside the copy its enabling started, as the brain's timers do.
void SoldierCTRL::OnStart() { StartRoutine("NearPlayerCheckTimer"); }

// --- waking up -----------------------------------------------------------------------------------

bool SoldierCTRL::SeenByACamera() const {
    // A person without a body or far mesh counts as unseen, so DisableRange applies to him.
    const SoldierMotor* body = FromSoldierMotor.Get();
    const MeshRenderer* farMesh = body ? body->SoldierLOD1MeshRend.Get() : nullptr;
    return farMesh && farMesh->IsVisible();
}

Routine SoldierCTRL::MainTimer() {
    co_await Wait(MainTimerTime);
    for (;;) {
        // Chosen anew each round, so a take-off or landing takes effect only after the wait
        // already under way.
        MainTimerTime = PlayerMotor::Instance && PlayerMotor::Instance->Flying ? 1.f : 4.f;
        Transform& own = GetTransform();
        // Only the height changes: someone at (5, -21, 8) is put back at (5, 2, 8).
        if (const Vector3 p = own.Position(); p.y < FallenBelow) PutBack(own, Vector3(p.x, 2.f, p.z));
        const float range = SeenByACamera() ? DisableRangeVisible : DisableRange;
        // MayWake comes last, so its curfew draw is made only for someone within range. A range of
        // 100 m is compared as 10000.
        if (SquaredDistance(own.Position(), PlayerMotor::PlayerPos) < range * range && MayWake()) EnableSoldier();
        co_await Wait(MainTimerTime);
    }
}

// Civilians stay indoors by night unless they are night-active, and under a curfew even those rarely
// come out.
bool SoldierCTRL::MayWake() const {
    const SoldierMotor* body = FromSoldierMotor.Get();
    const bool night = TimeManager::Instance && TimeManager::Instance->Night;
    // The night rules bind civilians only; a missing body or time manager also lets the person
    // wake.
    if (!body || !body->Civilian || !night) return true;
    if (!body->NightActiveCivilian) return false;
    const bool curfew = MinistryOfJusticeManager::Instance && MinistryOfJusticeManager::Instance->Curfew;
    // At 0.002 per check and one check every 4 s, waking takes about 2000 s on average.
    return !curfew || Random::Value() < CurfewWakeChance;
}

void SoldierCTRL::EnableSoldier() {
    SoldierMotor* body = FromSoldierMotor.Get();
    // One killed in his sleep (by a shell or a blast) stays a corpse.
    if (NavalCrew || !Disabled || (body && body->Dead)) return;
    // Cleared before the rest, so a second call returns at the guard above and a civilian is
    // counted as deployed once per waking.
    Disabled = false;
    SoldierAI* brain = FromSoldierAI.Get();
    if (brain) {
        Show(body && body->Musician ? brain->MusicianDetect : brain->SoldierDetect, true);
        brain->SetEnabled(true);               // reruns its start-up
        if (body && body->Civilian && CivilianManager::Instance) ++CivilianManager::Instance->CiviliansDeployed;
    } else if (OfficerAI* officer = FromOfficerAI.Get()) {
        officer->SetEnabled(true);
    }
    if (body) {
        body->SetEnabled(true);
        body->StartRoutine("IdleSpeedTimer");
        if (Animator* animator = body->HumanAnimator.Get()) animator->SetEnabled(true);
        // A civilian outside the militia wakes with his sensor sphere left as it was.
        if (brain && !(body->Civilian && !body->CivilianInMilitia))
            if (SphereCollider* sphere = brain->SoldierDetectCol.Get()) sphere->SetEnabled(true);
        if (Rigidbody* rb = body->HumanRigidBody.Get()) {
            rb->UseGravity = true;
            rb->WakeUp();
        }
        for (const Ref<AudioSource>* source : {&body->MainAudioSource, &body->MusketAudioSource, &body->FootStepsSource})
            if (AudioSource* s = source->Get()) s->SetEnabled(true);
        Show(body->Armature, true);
        Show(body->SoldierMesh, true);
        if (MeshRenderer* farMesh = body->SoldierLOD1MeshRend.Get()) farMesh->SetEnabled(true);
    }
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(true);
    // Reached only after a real waking; the early return above leaves the loop running.
    StopRoutine("MainTimer");
}

// --- near the player -----------------------------------------------------------------------------

Routine SoldierCTRL::NearPlayerCheckTimer() {
    // The wait heads the loop, so the continue for a missing body still pauses 4 s instead of
    // spinning.
    for (;;) {
        co_await Wait(4.f);
        SoldierMotor* body = FromSoldierMotor.Get();
        if (!body) continue;
        const bool near = SquaredDistance(GetTransform().Position(), PlayerMotor::PlayerPos) < NearPlayerSqr;
        body->NearPlayer = near;
        if (near) CheerCheck();
        Show(body->TouchSoldierDetect, near);
    }
}

void SoldierCTRL::CheerCheck() {
    SoldierMotor* body = FromSoldierMotor.Get();
    const SoldierAI* brain = FromSoldierAI.Get();
    NationManager* nation = NationManager::Instance;
    if (!body || !nation) return;
    const float loyalty = nation->NationalRegimeLoyalty;
    // Drawn at every near check: with loyalty 0.8 a civilian is willing 40% of the time, anyone
    // else 80%.
    const bool willing = body->Civilian ? Random::Value() < loyalty * 0.5f : Random::Value() < loyalty;
    if (!willing || body->Tourist || !brain) return;
    // He must also be off cooldown, slower than 1.25 and without listed targets.
    if (brain->Faction != 2 || CheerCoolingdown || body->Speed >= 1.25f || !brain->Targets.empty()) return;

    if (Animator* animator = body->HumanAnimator.Get()) animator->SetBool("Cheer", true);
    Invoke("CheerStop", Random::Range(2.f, 4.f));
    // The whole-number Range leaves out its upper bound, as the clip index below relies on, so
    // this gives 24 to 47 s. Even the shortest outlasts the longest cheer of 4 s, so CheerStop is
    // due before another can begin.
    Invoke("CheerCooldownEnd", static_cast<float>(Random::Range(24, 48)));
    CheerCoolingdown = true;
    if (const SoundClipsQuelmira* clips = SoundClipsQuelmira::Instance; clips && !body->Female && !clips->Cheer.empty())
        if (AudioSource* voice = body->MainAudioSource.Get())
            voice->PlayOneShot(clips->Cheer[Random::Range(0, static_cast<int>(clips->Cheer.size()))]);
    // Loyalty stays within 0..1 however many cheer.
    nation->NationalRegimeLoyaltyChange(Random::Value() * 0.001f);
}

void SoldierCTRL::CheerStop() {
    // The body and animator are looked up again, since either may have gone during the delay.
    if (const SoldierMotor* body = FromSoldierMotor.Get())
        if (Animator* animator = body->HumanAnimator.Get()) animator->SetBool("Cheer", false);
}

void SoldierCTRL::CheerCooldownEnd() { CheerCoolingdown = false; }

// --- scene data ----------------------------------------------------------------------------------

void SoldierCTRL::Describe(TypeInfo<SoldierCTRL>& t) {
    // The routine and method names must match the strings passed to StartRoutine, StopRoutine and
    // Invoke above; rename both together.
    t.Field("FromSoldierAI", &SoldierCTRL::FromSoldierAI)
        .Field("FromOfficerAI", &SoldierCTRL::FromOfficerAI)
        .Field("FromSoldierMotor", &SoldierCTRL::FromSoldierMotor)
        .Field("Disabled", &SoldierCTRL::Disabled)
        .Field("DisableRange", &SoldierCTRL::DisableRange)
        .Field("DisableRangeVisible", &SoldierCTRL::DisableRangeVisible)
        .Field("NavalCrew", &SoldierCTRL::NavalCrew)
        .Field("CheerCoolingdown", &SoldierCTRL::CheerCoolingdown)
        .Field("MainTimerTime", &SoldierCTRL::MainTimerTime)
        .Routine("MainTimer", &SoldierCTRL::MainTimer)
        .Routine("NearPlayerCheckTimer", &SoldierCTRL::NearPlayerCheckTimer)
        .Method("EnableSoldier", &SoldierCTRL::EnableSoldier)
        .Method("CheerStop", &SoldierCTRL::CheerStop)
        .Method("CheerCooldownEnd", &SoldierCTRL::CheerCooldownEnd);
}

REGISTER_COMPONENT(SoldierCTRL);
