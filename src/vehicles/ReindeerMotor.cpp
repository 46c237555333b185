/*
 * Two routines share the work: a slow one draws SpeedCurrent and RotationSpeed, and a fast one
 * applies them to the body. Both read Opmode at each round, so writing it directly changes the
 * behaviour without restarting them. The StartOpmode methods set the mode and restart both. Until
 * the first new draw the motor runs on the values left from before.
 */
#include "vehicles/ReindeerMotor.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/MathTypes.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"
#include "vehicles/ReindeerControl.h"

namespace {
constexpr float StepWait = 0.033f;
constexpr float StopDistance = 4.f;
} // namespace

void ReindeerMotor::StartOpmode0() {
    Opmode = 0;
    Restart();
}

void ReindeerMotor::StartOpmode1() {
    Opmode = 1;
    Restart();
}

// Stops both routines first, so starting again never leaves two copies running.
void ReindeerMotor::Restart() {
    Deactivate();
    StartRoutine("IdleSpeedTimer");
    StartRoutine("UpdateOpmode");
}

// Opmode and the last drawn values stay, and a later start goes on from them.
void ReindeerMotor::Deactivate() {
    StopRoutine("IdleSpeedTimer");
    StopRoutine("UpdateOpmode");
}

Routine ReindeerMotor::IdleSpeedTimer() {
    for (;;) {
        // The upper limit is read anew each round, so a change to MotorTimerSeconds counts from
        // the next wait.
        co_await Wait(Random::Range(1.f, MotorTimerSeconds));
        if (Opmode == 0) {
            SpeedCurrent = Random::Range(SpeedMinPct, SpeedMax);
            const ReindeerControl* sheet = RefReindeerControl.Get();
            AudioSource* sound = sheet ? sheet->ReindeerAudioSource.Get() : nullptr;
            // At a MoveActivity of 0.3 about seven rounds in ten stand still: the speed just drawn
            // is zeroed and the sound pauses.
            if (Random::Value() > MoveActivity) {
                SpeedCurrent = 0.f;
                if (sound && sound->IsPlaying()) sound->Pause();
            } else if (sound && !sound->IsPlaying()) {
                sound->Play();
            }
            // Four rounds in ten draw a turn to either side; the others walk straight.
            RotationSpeed = Random::Value() >= 0.6f
                                ? Random::Range(-0.6f * RotationSpeedFactor, 0.6f * RotationSpeedFactor)
                                : 0.f;
            // Scales the speed for the animator: 60 to 100 becomes 4.2 to 7.
            SetSpeedParameter(SpeedCurrent * 0.07f);
        } else if (Opmode == 1) {
            // An approach has no standing rounds, and its sound is left as it was.
            RotationSpeed = Random::Range(-0.8f * RotationSpeedFactor, 0.8f * RotationSpeedFactor);
            SpeedCurrent = Random::Range(SpeedMinPct, SpeedMax);
            SetSpeedParameter(SpeedCurrent * 0.07f);
        }
    }
}

Routine ReindeerMotor::UpdateOpmode() {
    for (;;) {
        co_await Wait(StepWait);
        Step();
    }
}

void ReindeerMotor::Step() {
    const ReindeerControl* sheet = RefReindeerControl.Get();
    if (sheet && sheet->Dead) return;
    Rigidbody* body = Body();
    if (!body) return;
    const float dt = Time::DeltaTime();
    Transform& t = GetTransform();
    if (Opmode == 0) {
        Turn(dt);
        // Speeds of 60 to 100 give 1.2 to 2 m/s ahead. The velocity is replaced at each step, so
        // the 1 m/s against its own up direction stands in for gravity and holds it to the ground.
        body->SetVelocity(t.Forward() * SpeedCurrent * BaseSpeedFactor * 0.02f - t.Up());
    } else if (Opmode == 1) {
        const Vector3 at = t.Position();
        Vector3 flat = PlayerMotor::PlayerPos - at;
        // Flattened, so it turns to him without tilting towards his height.
        flat.y = 0.f;
        const float distance = glm::length(flat);
        // Standing exactly on his spot gives no direction, and dividing by zero must be avoided.
        if (distance > 0.f) t.SetRotation(Math::LookRotation(flat / distance));
        if (distance > StopDistance) {
            // The larger factor makes the approach faster than wandering: 3 to 5 m/s.
            body->SetVelocity(t.Forward() * SpeedCurrent * BaseSpeedFactor * 0.05f - t.Up());
        } else if (Random::Value() > 0.99f) {
            StartOpmode0();
        } else {
            body->SetVelocity(Vector3(0.f));
            // The next step faces him again, so these turns do not add up.
            Turn(dt);
            SetSpeedParameter(0.f);
        }
    }
}

// Changes only the heading: a RotationSpeed of 0.6 over a dt of 0.03 s turns it 1.8 degrees.
void ReindeerMotor::Turn(float dt) {
    Transform& t = GetTransform();
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, e.y + RotationSpeed * dt * 100.f, e.z});
}

void ReindeerMotor::SetSpeedParameter(float value) {
    if (Animator* animator = ReindeerAnimator.Get()) animator->SetFloat("Speed", value);
}

// May be null when neither exists; Step then does nothing.
Rigidbody* ReindeerMotor::Body() const {
    if (Rigidbody* body = ReindeerRigidBody.Get()) return body;
    return GetComponent<Rigidbody>();
}

void ReindeerMotor::Describe(TypeInfo<ReindeerMotor>& t) {
    using M = ReindeerMotor;
    t.Field("RefReindeerControl", &M::RefReindeerControl)
        .Field("ReindeerRigidBody", &M::ReindeerRigidBody)
        .Field("ReindeerAnimator", &M::ReindeerAnimator)
        .Field("ReindeerCapsuleCollider", &M::ReindeerCapsuleCollider)
        .Field("ReindeerSphereCollider", &M::ReindeerSphereCollider)
        .Field("SpeedMinPct", &M::SpeedMinPct)
        .Field("SpeedMax", &M::SpeedMax)
        .Field("SpeedCurrent", &M::SpeedCurrent)
        .Field("MoveActivity", &M::MoveActivity)
        .Field("BaseSpeedFactor", &M::BaseSpeedFactor)
        .Field("RotationSpeed", &M::RotationSpeed)
        .Field("RotationSpeedFactor", &M::RotationSpeedFactor)
        .Field("Opmode", &M::Opmode)
        .Field("MotorTimerSeconds", &M::MotorTimerSeconds);
    t.Routine("IdleSpeedTimer", &M::IdleSpeedTimer)
        .Routine("UpdateOpmode", &M::UpdateOpmode)
        .Method("StartOpmode0", &M::StartOpmode0)
        .Method("StartOpmode1", &M::StartOpmode1)
        .Method("Deactivate", &M::Deactivate);
}

REGISTER_COMPONENT(ReindeerMotor);
