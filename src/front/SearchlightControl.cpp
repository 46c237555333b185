/*
 * Two routines drive the light. The main timer, started once, wakes every few seconds, asks the
 * clock whether it is night and redraws two random rates; on a change between day and night it
 * starts or stops the second routine and shows or hides the light. That second routine aims in
 * short steps with the rates last drawn, so the barrel, and the head when it has no target, drift
 * steadily until the next draw.
 */
#include "front/SearchlightControl.h"

#include <cmath>

#include "frame/TimeManager.h"
#include "front/BunkerControl.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

constexpr float AimPeriod = 0.033f;            // seconds between aiming steps
constexpr float TiltRate = 15.f;               // degrees a second at a full draw
constexpr float Degrees = 57.2957795f;

Quaternion AboutY(float degrees) { return Math::Euler({0.f, degrees, 0.f}); }
Quaternion AboutX(float degrees) { return Math::Euler({degrees, 0.f, 0.f}); }

} // namespace

void SearchlightControl::OnStart() { StartRoutine("MainTimer"); }

Routine SearchlightControl::MainTimer() {
    for (;;) {
        co_await Wait(Random::Range(1.f, 3.f));
        CheckTime();
        randomvalue = Random::Value();
        randomrangevalue = Random::Range(-1.f, 1.f);
        if (Night) {
            randomvalue = Random::Value();
            randomrangevalue = Random::Range(-1.f, 1.f);
        }
        // Updating makes this act on the change only: without it every cycle of the night would
        // start one more aiming routine.
        if (Night && !Updating) {
            StartRoutine("UpdateCoroutine");
            Updating = true;
            Show(LightOn, true);
        } else if (!Night && Updating) {
            StopRoutine("UpdateCoroutine");
            Updating = false;
            Show(LightOn, false);
        }
    }
}

Routine SearchlightControl::UpdateCoroutine() {
    for (;;) {
        co_await Wait(AimPeriod);
        AimStep();
    }
}

void SearchlightControl::CheckTime() {
    // Without a clock Night keeps its last value, so the light stays as it is.
    if (!TimeManager::Instance) return;
    Night = BunkerControl::IsNight(TimeManager::Instance->TimeOfDay);
}

// Read back from the rotated forward axis: a turn of t about x takes forward to (0, -sin t, cos
// t), so atan2(-y, z) gives t. Pointing 30 degrees up gives -30, which wraps to 330.
float SearchlightControl::BarrelTilt() const {
    const Object* barrel = BarrelObject.Get();
    if (!barrel) return 0.f;
    const Vector3 f = barrel->GetTransform().LocalRotation() * Vector3(0.f, 0.f, 1.f);
    return Math::Repeat360(std::atan2(-f.y, f.z) * Degrees);
}

void SearchlightControl::AimStep() {
    if (Object* rotator = HorizRotator.Get()) {
        Transform& turn = rotator->GetTransform();
        if (const Object* target = TargetMain.Get()) {
            // Only the heading follows the target; the tilt keeps its own drift.
            const Vector3 to = target->GetTransform().Position() - turn.Position();
            // A target at the rotator's own position gives no direction to look along, so the
            // heading stays.
            if (glm::length(to) > 1e-4f) {
                turn.SetRotation(Math::LookRotation(to));
                // The look rotation also pitches towards the target; rebuilding it from the local
                // forward's x and z keeps the heading alone, measured against the parent.
                const Vector3 f = turn.LocalRotation() * Vector3(0.f, 0.f, 1.f);
                turn.SetLocalRotation(AboutY(std::atan2(f.x, f.z) * Degrees));
            }
        } else {
            turn.SetLocalRotation(turn.LocalRotation() * AboutY(randomrangevalue));
        }
    }
    Object* barrel = BarrelObject.Get();
    if (!barrel) return;
    // The band runs from 70 degrees up (290) to 10 degrees down; beyond it the barrel drifts back.
    float x = BarrelTilt();
    const float step = TiltRate * Time::DeltaTime();
    // With a step of 0.3 and randomvalue 0.5, 12 falls to 11.85 and 280 rises to 280.15, both
    // towards the band. x may leave [0, 360) here; BarrelTilt wraps it on the next step.
    if (x < 10.f || x > 290.f) x += randomrangevalue * step;
    else if (x > 180.f) x += randomvalue * step;
    else x -= randomvalue * step;
    barrel->GetTransform().SetLocalRotation(AboutX(x));
    if (Random::Value() < 0.04f) Log::Write("BarrelObject ROT: ", Math::Repeat360(x));
}

void SearchlightControl::Describe(TypeInfo<SearchlightControl>& t) {
    using S = SearchlightControl;
    t.Field("HorizRotator", &S::HorizRotator)
        .Field("BarrelObject", &S::BarrelObject)
        .Field("LightOn", &S::LightOn)
        .Field("TargetMain", &S::TargetMain)
        .Field("Updating", &S::Updating)
        .Field("Night", &S::Night)
        .Field("randomvalue", &S::randomvalue)
        .Field("randomrangevalue", &S::randomrangevalue);
    t.Method("CheckTime", &S::CheckTime).Method("AimStep", &S::AimStep);
    t.Routine("MainTimer", &S::MainTimer).Routine("UpdateCoroutine", &S::UpdateCoroutine);
}

REGISTER_COMPONENT(SearchlightControl);
