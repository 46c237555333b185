/*
 * Lets a goat move by the shared gait under the member name Goat. The frame call and the timer
 * routine hand over views of the same component fields: the routine waits, then draws, and the
 * frames in between carry on with the elapsed time.
 */
#include "vehicles/GoatMotor.h"

#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "vehicles/AnimalGait.h"

namespace {
AnimalGait::View ViewOf(GoatMotor& m) {
    return {.Body = m.GetTransform(), .Rigid = m.GetComponent<Rigidbody>(), .Opmode = m.Opmode,
            .Riding = m.PlayerRiding, .NearPlayer = m.NearPlayer, .SpeedMin = m.IdleSpeedMin,
            .SpeedMax = m.IdleSpeedMax, .Speed = m.IdleSpeedCurrent, .Rotation = m.IdleRotationSpeed,
            .Water = m.WaterMarkerDetected.Get()};
}
} // namespace

// Restarting by name keeps one timer per goat when it is switched off and on; the name must match
// the one given in Describe.
void GoatMotor::OnEnable() { RestartRoutine("IdleSpeedTimer"); }

void GoatMotor::OnFrame() { AnimalGait::Frame(AnimalGait::Member::Goat, ViewOf(*this), Time::DeltaTime()); }

// Waits first, so a new animal stands until its first draw.
Routine GoatMotor::IdleSpeedTimer() {
    for (;;) {
        co_await Wait(AnimalGait::TimerWait(AnimalGait::Member::Goat, ViewOf(*this)));
        AnimalGait::Draw(AnimalGait::Member::Goat, ViewOf(*this));
    }
}

void GoatMotor::Describe(TypeInfo<GoatMotor>& t) {
    using M = GoatMotor;
    t.Field("PlayerRiding", &M::PlayerRiding)
        .Field("NearPlayer", &M::NearPlayer)
        .Field("IdleSpeedMin", &M::IdleSpeedMin)
        .Field("IdleSpeedMax", &M::IdleSpeedMax)
        .Field("IdleSpeedCurrent", &M::IdleSpeedCurrent)
        .Field("IdleRotationSpeed", &M::IdleRotationSpeed)
        .Field("Opmode", &M::Opmode)
        .Field("WaterMarkerDetected", &M::WaterMarkerDetected);
    t.Routine("IdleSpeedTimer", &M::IdleSpeedTimer);
}

REGISTER_COMPONENT(GoatMotor);
