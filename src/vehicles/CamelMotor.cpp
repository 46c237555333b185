/*
 * Runs a camel on the shared animal gait, lending it the component's fields as a view. Two paths
 * feed that gait: the frame call with the elapsed time, and a routine begun on enabling that waits
 * and then draws. Wait and draw build separate views, so an op mode changed during the wait is
 * what the draw sees.
 */
#include "vehicles/CamelMotor.h"

#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "vehicles/AnimalGait.h"

namespace {
// Op mode, riding and target are read anew at each call; a camel without a Rigidbody or with an
// empty reference passes null.
AnimalGait::View ViewOf(CamelMotor& m) {
    return {.Body = m.GetTransform(), .Rigid = m.GetComponent<Rigidbody>(), .Opmode = m.Opmode,
            .Riding = m.PlayerRiding, .NearPlayer = m.NearPlayer, .SpeedMin = m.IdleSpeedMin,
            .SpeedMax = m.IdleSpeedMax, .Speed = m.SpeedCurrent, .Rotation = m.IdleRotationSpeed,
            .Water = m.WaterMarkerDetected.Get(), .Target = m.TargetToFollow.Get()};
}
} // namespace

void CamelMotor::OnEnable() { RestartRoutine("IdleSpeedTimer"); }

void CamelMotor::OnFrame() { AnimalGait::Frame(AnimalGait::Member::Camel, ViewOf(*this), Time::DeltaTime()); }

// Waits first, so a new animal stands until its first draw.
Routine CamelMotor::IdleSpeedTimer() {
    for (;;) {
        co_await Wait(AnimalGait::TimerWait(AnimalGait::Member::Camel, ViewOf(*this)));
        AnimalGait::Draw(AnimalGait::Member::Camel, ViewOf(*this));
    }
}

void CamelMotor::Describe(TypeInfo<CamelMotor>& t) {
    using M = CamelMotor;
    t.Field("PlayerRiding", &M::PlayerRiding)
        .Field("NearPlayer", &M::NearPlayer)
        .Field("IdleSpeedMin", &M::IdleSpeedMin)
        .Field("IdleSpeedMax", &M::IdleSpeedMax)
        .Field("SpeedCurrent", &M::SpeedCurrent)
        .Field("IdleRotationSpeed", &M::IdleRotationSpeed)
        .Field("Opmode", &M::Opmode)
        .Field("WaterMarkerDetected", &M::WaterMarkerDetected)
        .Field("TargetToFollow", &M::TargetToFollow);
    t.Routine("IdleSpeedTimer", &M::IdleSpeedTimer);
}

REGISTER_COMPONENT(CamelMotor);
