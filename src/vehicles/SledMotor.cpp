/*
 * Runs a sled frame by frame from its rigid body's velocity. OnFrame refreshes SledSpeed and the
 * animals' gait, then hands over to Drive while the player rides, or to Sounds when nobody does
 * and Opmode is 1. Both get the unsigned speed for their standstill tests and read the signed
 * SledSpeed for pitch and volume.
 */
#include "vehicles/SledMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"
#include "vehicles/SledControl.h"
#include "vehicles/SledManager.h"

namespace {
void Pause(AudioSource* source) {
    if (source && source->IsPlaying()) source->Pause();
}
} // namespace

void SledMotor::OnFrame() {
    SledControl* control = FromSledControl.Get();
    Rigidbody* body = SledRigidbody.Get();
    if (!control || !body) return;
    const float dt = Time::DeltaTime();
    const float v = PlayerMotor::v;
    // A negative count is reset to 0 and skips one refresh, so SledSpeed keeps its last value for
    // this frame.
    if (control->DogsAttached < 0) {
        control->DogsAttached = 0;
    } else {
        SledSpeed = glm::length(body->Velocity());
        if (SledSpeed < 0.1f) {
            SledSpeed = 0.f;
            Pause(SledDrive.Get());
        }
        // A velocity's length has no sign, so v supplies it: 3 becomes -3, and the animators get
        // -1.8.
        if (v < 0.f) SledSpeed = -SledSpeed;
        for (const Ref<Animator>& animal : ReindeerAnimators)
            if (Animator* a = animal.Get()) a->SetFloat("Speed", 0.6f * SledSpeed);
    }
    if (control->PlayerRiding) Drive(dt, glm::length(body->Velocity()));
    else if (Opmode == 1) Sounds(glm::length(body->Velocity()));
}

void SledMotor::Drive(float dt, float speed) {
    const float s = SledSpeed, h = PlayerMotor::h, v = PlayerMotor::v;
    // SledSpeed 6 gives bursts of 3 particles; a negative speed is floored to 0.
    for (const Ref<ParticleSystem>& spray : {SledSnowParticlesL, SledSnowParticlesR})
        if (ParticleSystem* p = spray.Get(); p && Random::Value() > 0.7f)
            p->Emit(std::max(0, static_cast<int>(std::lround(0.5f * s))));
    const SledManager* sleds = SledManager::Instance;
    if (sleds && sleds->DogsAreFree) {
        Pause(DogBreathing.Get());
        return;
    }
    if (AudioSource* runners = SledDrive.Get()) {
        if (speed < 0.1f) {
            Pause(runners);
        } else {
            runners->Pitch = std::clamp(0.04f * s + 0.9f, 0.9f, 1.25f);
            runners->Volume = std::clamp(0.2f * h + 0.5f + 0.05f * s, 0.6f, 1.f);
            if (!runners->IsPlaying()) runners->Play();
        }
    }
    // The sled turns only as it runs.
    Transform& t = GetTransform();
    const Vector3 e = t.EulerAngles();
    // With h at 1, speed 5 and dt 0.02 the sled turns 1 degree.
    const float turn = h * dt * 10.f * speed;
    if (turn != 0.f) t.SetEulerAngles({e.x, e.y + turn, e.z});
    // FromSledControl and SledRigidbody are used untested because OnFrame has already checked
    // them.
    const int animals = FromSledControl->DogsAttached;
    // Forward is read after the turn, so the pull follows the new heading. With v at 1, dt 0.02
    // and 4 animals the force is 160; v at -1 gives -104.
    SledRigidbody->AddForce(t.Forward() * v * dt * 2000.f * static_cast<float>(animals) * (v >= 0.f ? 1.f : 0.65f));
}

void SledMotor::Sounds(float speed) {
    const float s = SledSpeed, h = PlayerMotor::h;
    // Set before the runners are looked at, so breathing follows speed even without a runner
    // source: 10 gives 1.3.
    if (AudioSource* breathing = DogBreathing.Get()) breathing->Pitch = std::clamp(0.03f * s + 1.f, 1.f, 1.4f);
    AudioSource* runners = SledDrive.Get();
    if (!runners) return;
    if (speed < 0.1f) {
        Pause(runners);
        return;
    }
    runners->Pitch = std::clamp(0.05f * s + 0.9f, 0.9f, 1.5f);
    runners->Volume = std::clamp(0.2f * h + 0.6f + 0.05f * s, 0.6f, 1.f);
    if (!runners->IsPlaying()) runners->Play();
}

void SledMotor::Describe(TypeInfo<SledMotor>& t) {
    t.Field("FromSledControl", &SledMotor::FromSledControl)
        .Field("SledRigidbody", &SledMotor::SledRigidbody)
        .Field("SledDrive", &SledMotor::SledDrive)
        .Field("DogBreathing", &SledMotor::DogBreathing)
        .Field("TargetPos", &SledMotor::TargetPos)
        .Field("SledSpeed", &SledMotor::SledSpeed)
        .Field("Opmode", &SledMotor::Opmode)
        .Field("ReindeerAnimators", &SledMotor::ReindeerAnimators)
        .Field("SledSnowParticlesL", &SledMotor::SledSnowParticlesL)
        .Field("SledSnowParticlesR", &SledMotor::SledSnowParticlesR);
}

REGISTER_COMPONENT(SledMotor);
