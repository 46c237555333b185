/*
 * Hooks a donkey into the shared gait, which gets the member name Donkey and a view of the fields.
 * Enabling starts the routine that alternates a wait and a draw, while frames pass the view on
 * with the elapsed time. The wait length is asked for again on each round, so it can follow a
 * changed op mode.
 */
#include "vehicles/DonkeyMotor.h"

#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "vehicles/AnimalGait.h"

namespace {
// No target is named here, unlike in the camel's view, so that member keeps whatever default the
// View type gives it.
AnimalGait::View ViewOf(DonkeyMotor& m) {
    return {.Body = m.GetTransform(), .Rigid = m.GetComponent<Rigidbody>(), .Opmode = m.Opmode,
            .Riding = m.PlayerRiding, .NearPlayer = m.NearPlayer, .SpeedMin = m.IdleSpeedMin,
            .SpeedMax = m.IdleSpeedMax, .Speed = m.IdleSpeedCurrent, .Rotation = m.IdleRotationSpeed,
            .Water = m.WaterMarkerDetected.Get()};
}
} // namespace

void DonkeyMotor::OnEnable() { RestartRoutine("IdleSpeedTimer"); }

void DonkeyMotor::OnFrame() { AnimalGait::Frame(AnimalGait::Member::Donkey, ViewOf(*this), Time::DeltaTime()); }

// Waits first, so a new animal stands until its first draw.
Routine DonkeyMotor::IdleSpeedTimer() {
    for (;;) {
        co_await Wait(AnimalGait::TimerWait(AnimalGait::Member::Donkey, ViewOf(*this)));
        AnimalGait::Draw(AnimalGait::Member::Donkey, ViewOf(*this));
    }
}

void DonkeyMotor::Describe(TypeInfo<DonkeyMotor>& t) {
    using M = DonkeyMotor;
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

REGISTER_COMPONENT(DonkeyMotor);
