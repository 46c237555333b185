/*
 * Runs the wild row of AnimalGait on this component's fields. Each frame and each timer cycle
 * builds a new view, in which SpeedCurrent and RotationSpeed are references, so a draw is stored
 * in the component and the following frames use it. Opmode is written from outside, by
 * AnimalOpmodeAI among others, and takes effect on the next frame.
 */
#include "vehicles/AnimalMotor.h"

#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "vehicles/AnimalGait.h"

namespace {
constexpr AnimalGait::Member Wild = AnimalGait::Member::Wild;

// Target stays null and Riding false, since the wild row neither follows a target nor carries a
// rider.
AnimalGait::View ViewOf(AnimalMotor& m) {
    return {.Body = m.GetTransform(), .Rigid = m.GetComponent<Rigidbody>(), .Opmode = m.Opmode,
            .Riding = false, .NearPlayer = false, .SpeedMin = m.SpeedMinPct, .SpeedMax = m.SpeedMax,
            .Speed = m.SpeedCurrent, .Rotation = m.RotationSpeed, .SpeedFactor = m.SpeedFactor,
            .MoveActivity = m.MoveActivity, .RotationSpeedFactor = m.RotationSpeedFactor,
            .MotorTimerSeconds = m.MotorTimerSeconds, .Water = m.WaterMarkerDetected.Get()};
}
} // namespace

void AnimalMotor::OnEnable() { RestartRoutine("IdleSpeedTimer"); }

void AnimalMotor::OnFrame() { AnimalGait::Frame(Wild, ViewOf(*this), Time::DeltaTime()); }

// Not restarted by a flight: the flee speed comes with the cycle under way's end.
Routine AnimalMotor::IdleSpeedTimer() {
    for (;;) {
        co_await Wait(AnimalGait::TimerWait(Wild, ViewOf(*this)));
        // The view is built again after the wait, because Opmode may have changed meanwhile and
        // decides what is drawn.
        AnimalGait::Draw(Wild, ViewOf(*this));
    }
}

void AnimalMotor::Describe(TypeInfo<AnimalMotor>& t) {
    using M = AnimalMotor;
    t.Field("SpeedMinPct", &M::SpeedMinPct)
        .Field("SpeedMax", &M::SpeedMax)
        .Field("SpeedCurrent", &M::SpeedCurrent)
        .Field("MoveActivity", &M::MoveActivity)
        .Field("SpeedFactor", &M::SpeedFactor)
        .Field("RotationSpeed", &M::RotationSpeed)
        .Field("RotationSpeedFactor", &M::RotationSpeedFactor)
        .Field("Opmode", &M::Opmode)
        .Field("MotorTimerSeconds", &M::MotorTimerSeconds)
        .Field("WaterMarkerDetected", &M::WaterMarkerDetected);
    t.Routine("IdleSpeedTimer", &M::IdleSpeedTimer);
}

REGISTER_COMPONENT(AnimalMotor);
