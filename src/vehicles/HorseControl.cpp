/*
 * Moves a horse that is loose, harnessed to a cart or ridden by the player, and sees it through
 * death. A timer draws random pace and turning, physics steps measure speed and slope, and frames
 * turn these shared values into forces and yaw. OnStart stores the base values before it starts
 * the timer whose skill gains build on them. Death stops the draws, leaves frames to roll the
 * corpse over, and ends in a repeated test that removes it once unseen.
 */
#include "vehicles/HorseControl.h"

#include <algorithm>
#include <cmath>

#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"
#include "squad/CavalryMotor.h"
#include "vehicles/HorseManager.h"

namespace {

constexpr float ProbeLength = 1.5f;
constexpr int StepsPerProbe = 30;
constexpr float LowestHeight = -2.f;

void SwitchCollider(const ObjectRef& holder, bool on) {
    if (Object* o = holder.Get())
        for (Collider* c : o->GetComponents<Collider>()) c->SetEnabled(on);
}

} // namespace

void HorseControl::OnEnable() {
    // The first enabling comes before OnStart, which starts the timer itself; this serves later
    // ones, and a corpse stays without one.
    if (Started() && !Dead) RestartRoutine("MainTimer");
}

void HorseControl::OnStart() {
    Health = HorseHealth;
    // Skill gains are worked out from these two stored values, so repeated gains do not pile onto
    // an already altered figure.
    HorseStartAttitude = HorseAttitude;
    HorseStartSpeed = HorseSpeed;
    SlopeAngle = 90.f;
    SlopeFactor = 1.f;
    StartRoutine("MainTimer");
}

Routine HorseControl::MainTimer() {
    for (;;) {
        co_await Wait(Random::Range(1.f, 4.f));
        if (Dead) co_return;
        // The two draws are independent: each gives zero about six times in ten, so a horse may
        // turn on the spot or walk straight. With RotationSpeedFactor 1 a turn falls between -0.6
        // and 0.6.
        RotationSpeed = Random::Value() >= 0.6f
                            ? Random::Range(-0.6f * RotationSpeedFactor, 0.6f * RotationSpeedFactor)
                            : 0.f;
        SpeedFactor = Random::Value() >= 0.6f ? Random::Range(0.9f, 1.f) : 0.f;
        SkillManager* skills = SkillManager::Instance;
        if (!PlayerIsRiding || !skills) continue;
        // A SkillGainFraction of 0.8 gives a chance of 0.1. Riding speed is tried only when horse
        // control gained nothing, so while pushing on it comes at about 0.9 x 0.1 = 0.09 a round.
        const float chance = skills->SkillGainFraction * 0.125f;
        if (Random::Value() < chance) {
            skills->HorseControl += skills->SkillGain;
            if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Horse Control+");
            // With skill 100 the attitude is 0.15 below its start, which weakens the drawn-pace
            // forces and turns but lengthens the calm before restlessness.
            HorseAttitude = HorseStartAttitude - 0.0015f * skills->HorseControl;
        } else if (PlayerMotor::v > 0.1f && Random::Value() < chance) {
            skills->RidingSpeed += skills->SkillGain;
            if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Riding Speed+");
            HorseSpeed = HorseStartSpeed + 0.002f * skills->RidingSpeed;
        }
    }
}

// --- every physics step ----------------------------------------------------------------------------

void HorseControl::OnPhysicsStep() {
    if (Dead) return;
    Restlessness();
    if (Rigidbody* body = Body()) Speed = glm::length(body->Velocity());
    // The turning term keeps the legs moving in a turn on the spot; at speed 10 a ridden horse
    // gives 0.6 and an unridden one 4 before that term.
    if (Animator* animator = HorseAnimator.Get())
        animator->SetFloat("Speed", PlayerIsRiding ? 0.06f * Speed + std::fabs(0.06f * RotationSpeed)
                                                   : 0.4f * Speed + std::fabs(RotationSpeed));
    if (PlayerIsRiding) Hooves();
    SlopeProbe();
}

// In the saddle the horse grows restless after a calm spell; pushing on ends it.
void HorseControl::Restlessness() {
    // With attitude 1 the wait is 3 to 8 s. The pending flag keeps later steps from queuing
    // another call while one waits.
    if (Mounted && !MountedPlayerIdle && !MountedPlayerIdleInvoking) {
        Invoke("MountedIdle", Random::Range(5.f - 2.f * HorseAttitude, 10.f - 2.f * HorseAttitude));
        MountedPlayerIdleInvoking = true;
    } else if ((!Mounted || MountedPlayerIdle) && PlayerMotor::v > 0.f) {
        MountedPlayerIdle = false;
        MountedPlayerIdleInvoking = false;
        CancelInvoke("MountedIdle");
    }
}

void HorseControl::MountedIdle() {
    MountedPlayerIdle = true;
    MountedPlayerIdleInvoking = false;
}

void HorseControl::Hooves() {
    AudioSource* hooves = HorseAudioSource.Get();
    if (!hooves) return;
    if (!AudioPrioritySet) {
        hooves->Priority = 125;
        AudioPrioritySet = true;
    }
    if (Speed > 0.f) {
        // At speed 10 the pitch is 0.3 + 0.3 = 0.6 and the volume is capped at 1.6 + 0.3 = 1.9;
        // below about 3.3 the pitch stays at 0.4.
        hooves->Pitch = std::clamp(0.03f * Speed, 0.1f, 0.7f) + 0.3f;
        hooves->Volume = std::clamp(0.4f * Speed, 0.f, 1.6f) + 0.3f;
        if (!hooves->IsPlaying()) hooves->Play();
    } else {
        hooves->Volume = 0.f;
    }
}

void HorseControl::SlopeProbe() {
    if (++raycastcounter < StepsPerProbe) return;
    raycastcounter = 0;
    const Transform& t = GetTransform();
    // With no ground within reach the last slope factor stays in force.
    if (!Physics::Raycast(t.Position(), Vector3(0.f, -1.f, 0.f), RayHitDown, ProbeLength)) return;
    // Compares the ground's normal with the horse's backward direction. For a horse held level, a
    // 30 degree rise ahead gives cosine 0.5, angle 60 and factor 1.5, while a like descent gives
    // 120 and 0.75. The clamp keeps rounding from handing acos a value outside its range.
    const float cosine = std::clamp(glm::dot(glm::normalize(RayHitDown.Normal), -t.Forward()), -1.f, 1.f);
    SlopeAngle = glm::degrees(std::acos(cosine));
    SlopeFactor = SlopeAngle == 0.f ? 1.f : 90.f / SlopeAngle;
}

// --- every frame -------------------------------------------------------------------------------------

void HorseControl::OnFrame() {
    const float dt = Time::DeltaTime();
    if (Dead) {
        TipOver(dt);
        return;
    }
    if (PlayerIsRiding) {
        Ride(dt);
        return;
    }
    if (Mounted) return;                       // a cavalryman's motor drives it
    Rigidbody* body = Body();
    if (!body) return;
    const float s2 = SlopeFactor * SlopeFactor;
    const Vector3 forward = GetTransform().Forward();
    if (RefRoadNaviCamel) {                    // the cart's driver steers
        // No SpeedFactor here, so the pull is steady and the random halts of a loose horse do not
        // stop a cart.
        body->AddForce(forward * dt * s2 * 250000.f * HorseAttitude * SpeedMultiplier);
        return;
    }
    body->AddForce(forward * dt * s2 * 250000.f * SpeedFactor * HorseAttitude * SpeedMultiplier);
    if (std::fabs(RotationSpeed) > 0.15f) Yaw(RotationSpeed * HorseAttitude * dt * 75.f);
}

void HorseControl::Ride(float dt) {
    Transform& t = GetTransform();
    const float s2 = SlopeFactor * SlopeFactor;
    const float v = PlayerMotor::v, h = PlayerMotor::h;
    if (Rigidbody* body = Body()) {
        const Vector3 forward = t.Forward();
        // The random sign makes this a jostle to and fro, and only in rounds where a pace was
        // drawn.
        body->AddForce(forward * dt * s2 * 100000.f * SpeedFactor * SpeedMultiplier * HorseAttitude * HorseSpeed *
                       Random::Range(-1.f, 1.f));
        if (std::fabs(RotationSpeed) > 0.15f) Yaw(RotationSpeed * HorseAttitude * dt * 25.f);
        body->AddForce(forward * v * dt * s2 * (v >= 0.f ? 400000.f : 300000.f) * SpeedMultiplier * HorseSpeed);
        // A restless horse walks off by itself and turns at double rate, as the yaw above is
        // applied a second time.
        if (MountedPlayerIdle) {
            body->AddForce(forward * dt * s2 * 375000.f * SpeedFactor * SpeedMultiplier * HorseAttitude);
            if (std::fabs(RotationSpeed) > 0.15f) Yaw(RotationSpeed * HorseAttitude * dt * 25.f);
        }
    }
    // Read after the yaw calls, so that the write below keeps their turn.
    const Vector3 e = t.EulerAngles();
    const float roll = -6.f * h;               // leaning into the turn
    // SignedAngle lets a roll of 357 compare as -3, the lean for h = 0.5; an upright horse with no
    // steering is not written at all.
    if (h != 0.f || Math::SignedAngle(e.z) != roll) t.SetEulerAngles({e.x, e.y + h * dt * 100.f, roll});
    const Vector3 at = t.Position();
    if (at.y < LowestHeight) {
        t.SetPosition({at.x, LowestHeight, at.z});
        SpeedMultiplier = 0.1f;
    } else {
        SpeedMultiplier = 1.f;
    }
}

// A corpse rolls onto its side and stays there.
void HorseControl::TipOver(float dt) {
    Transform& t = GetTransform();
    const Vector3 e = t.EulerAngles();
    // Angles run from 0 to 360, so the nearer side is picked: 10 climbs to 80 and 350 sinks to
    // 280, each in 0.875 s. Between 80 and 280 nothing changes.
    if (e.z > 280.f) t.SetEulerAngles({e.x, e.y, std::max(280.f, e.z - 80.f * dt)});
    else if (e.z < 80.f) t.SetEulerAngles({e.x, e.y, std::min(80.f, e.z + 80.f * dt)});
}

Rigidbody* HorseControl::Body() const {
    // The scene's body wins and the object's own is the fallback; the result may still be null, so
    // callers test it.
    if (Rigidbody* body = HorseRigidbody.Get()) return body;
    return GetComponent<Rigidbody>();
}

void HorseControl::Yaw(float degrees) {
    Transform& t = GetTransform();
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, e.y + degrees, e.z});
}

// --- death ---------------------------------------------------------------------------------------------

void HorseControl::HorseDeath() {
    // A second call must not dismount, spawn or schedule removal again.
    if (Dead) return;
    Object& horse = GetObject();
    HorseManager* horses = HorseManager::Instance;
    GameMainUI* ui = GameMainUI::Instance;
    if (PlayerIsRiding) {
        if (horses) horses->Activehorse = &horse;      // dismounting acts on the active horse
        if (ui) ui->DisountHorse();
        else if (horses) horses->DismountHorse();
        if (horses) horses->Activehorse = nullptr;
        if (ui && Shown(ui->HorseUI)) Show(ui->HorseUI, false);
    }
    if (horses && horses->Activehorse.Get() == &horse) horses->Activehorse = nullptr;

    horse.Tag = "Corpse";
    if (Animator* animator = HorseAnimator.Get()) {
        animator->SetFloat("Speed", 0.f);
        animator->SetEnabled(false);
    }
    if (Rigidbody* body = Body()) {
        body->SetVelocity(Vector3(0.f));
        body->IsKinematic = true;
    }
    if (Mounted) {
        // The rider falls with his horse; a second later the cavalry puts a soldier on foot in his place.
        CavalryMotor* rider = FromCavalryMotor.Get();
        if (!rider) rider = horse.GetComponentInChildren<CavalryMotor>();
        if (rider) {
            rider->Dead = true;
            // Kept so the delayed call finds the rider; the corpse stays for about two minutes at
            // least, well past that second.
            FromCavalryMotor = rider;
            Invoke("DelayHorseDeadOfficerSpawn", 1.f);
        }
        Mounted = false;
    }
    Dead = true;
    StopRoutine("MainTimer");
    CancelInvoke("MountedIdle");
    SpeedFactor = RotationSpeed = 0.f;
    DisablePhysics();
    DestroyDelay();
}

void HorseControl::DelayHorseDeadOfficerSpawn() {
    if (CavalryMotor* rider = FromCavalryMotor.Get()) rider->HorseDeadOfficerSpawn();
}

void HorseControl::DisablePhysics() {
    if (Rigidbody* body = Body()) {
        // Without colliders nothing would hold the corpse up, so gravity goes off with them.
        body->UseGravity = false;
        body->Sleep();
    }
    SwitchCollider(HorseBodyCol, false);
    SwitchCollider(HorseFeetCol, false);
}

void HorseControl::DestroyDelay() { Invoke("DestroyCorpseIfInvisible", static_cast<float>(Random::Range(120, 180))); }

// A corpse no camera can see goes; one with nothing to draw is never seen, so it goes at once. Any
// of its drawn parts on screen keeps it, not only the first (which may be a hidden one).
void HorseControl::DestroyCorpseIfInvisible() {
    for (const MeshRenderer* renderer : GetObject().GetComponentsInChildren<MeshRenderer>())
        if (renderer->IsActiveAndEnabled() && renderer->IsVisible()) {
            DestroyDelay();
            return;
        }
    Destroy(&GetObject());
}

void HorseControl::Describe(TypeInfo<HorseControl>& t) {
    t.Field("FromCavalryMotor", &HorseControl::FromCavalryMotor)
        .Field("PlayerIsRiding", &HorseControl::PlayerIsRiding)
        .Field("Mounted", &HorseControl::Mounted)
        .Field("Dead", &HorseControl::Dead)
        .Field("Health", &HorseControl::Health)
        .Field("RefRoadNaviCamel", &HorseControl::RefRoadNaviCamel)
        .Field("RoadNaviReversing", &HorseControl::RoadNaviReversing)
        .Field("HorseAttitude", &HorseControl::HorseAttitude)
        .Field("HorseSpeed", &HorseControl::HorseSpeed)
        .Field("HorseHealth", &HorseControl::HorseHealth)
        .Field("HorseStartAttitude", &HorseControl::HorseStartAttitude)
        .Field("HorseStartSpeed", &HorseControl::HorseStartSpeed)
        .Field("raycastcounter", &HorseControl::raycastcounter)
        .Field("MountedPlayerIdle", &HorseControl::MountedPlayerIdle)
        .Field("MountedPlayerIdleInvoking", &HorseControl::MountedPlayerIdleInvoking)
        .Field("SpeedMultiplier", &HorseControl::SpeedMultiplier)
        .Field("SpeedFactor", &HorseControl::SpeedFactor)
        .Field("Speed", &HorseControl::Speed)
        .Field("RotationSpeedFactor", &HorseControl::RotationSpeedFactor)
        .Field("RotationSpeed", &HorseControl::RotationSpeed)
        .Field("SlopeAngle", &HorseControl::SlopeAngle)
        .Field("SlopeFactor", &HorseControl::SlopeFactor)
        .Field("HorseRigidbody", &HorseControl::HorseRigidbody)
        .Field("HorseAnimator", &HorseControl::HorseAnimator)
        .Field("HorseBodyCol", &HorseControl::HorseBodyCol)
        .Field("HorseFeetCol", &HorseControl::HorseFeetCol)
        .Field("BloodSplatterParticles", &HorseControl::BloodSplatterParticles)
        .Field("HorseAudioSource", &HorseControl::HorseAudioSource)
        .Field("AudioPrioritySet", &HorseControl::AudioPrioritySet);
    // Invoke, CancelInvoke and the routine calls find these by name, so a rename has to be made in
    // both places.
    t.Method("HorseDeath", &HorseControl::HorseDeath)
        .Method("MountedIdle", &HorseControl::MountedIdle)
        .Method("DelayHorseDeadOfficerSpawn", &HorseControl::DelayHorseDeadOfficerSpawn)
        .Method("DisablePhysics", &HorseControl::DisablePhysics)
        .Method("DestroyDelay", &HorseControl::DestroyDelay)
        .Method("DestroyCorpseIfInvisible", &HorseControl::DestroyCorpseIfInvisible);
    t.Routine("MainTimer", &HorseControl::MainTimer);
}

REGISTER_COMPONENT(HorseControl);
