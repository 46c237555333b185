/*
 * Mends the tank or aeroplane the player looks at while the welding torch burns. StartWeldTorch
 * starts MainTimer, which casts a ray from the player's head once a second until StopWeldTorch
 * ends it; a hit on a tagged machine goes to Repair, which adds hit points or reports a refusal.
 * The first attempt comes a full second after the start.
 */
#include "player/WeldToolControl.h"

#include "air/AirplaneControl.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "vehicles/TankControl.h"

WeldToolControl* WeldToolControl::Instance = nullptr;

namespace {

constexpr float Period = 1.f;                  // seconds between repair attempts
constexpr float Reach = 2.f;                   // metres
constexpr float Mend = 5.f;                    // hit points an attempt
constexpr float Sound = 80.f;                  // hit points from which nothing is mended

void Say(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(text);
}

// A wreck stays one: the torch mends damage, not a destroyed machine.
template <typename Machine> void Repair(Machine* machine, const char* mended) {
    // Silent when the tagged object has no such component on it or above it.
    if (!machine) return;
    // The limit is tested before the gain, so 79 hit points still rise to 84, while 80 is refused.
    if (machine->Destroyed || machine->HP >= Sound) {
        Say("Cannot repair");
        return;
    }
    machine->HP += Mend;
    Say(mended);
}

} // namespace

void WeldToolControl::OnCreate() { Instance = this; }

void WeldToolControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WeldToolControl::StartWeldTorch() {
    StartRoutine("MainTimer");
    WeldingTorchOn = true;
}

void WeldToolControl::StopWeldTorch() {
    StopRoutine("MainTimer");
    WeldingTorchOn = false;
}

Routine WeldToolControl::MainTimer() {
    for (;;) {
        co_await Wait(Period);
        WeldTorchRaycast();
    }
}

void WeldToolControl::WeldTorchRaycast() {
    const PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor || !motor->Head) return;
    const Transform& head = motor->Head->GetTransform();
    // The hit object is looked at only after the ray reports a hit; the order of the two tests
    // matters, since RayHitTarget is a member that lasts from one attempt to the next.
    if (!Physics::Raycast(head.Position(), head.Forward(), RayHitTarget, Reach) || !RayHitTarget.HitObject) return;
    const Object& hit = *RayHitTarget.HitObject;
    // The tag is read from the part that was hit, the machine's component from that part or its
    // parents.
    if (hit.Tag == "Tank") Repair(hit.GetComponentInParent<TankControl>(), "Vehicle +5HP");
    else if (hit.Tag == "Airplane") Repair(hit.GetComponentInParent<AirplaneControl>(), "Airplane +5HP");
}

void WeldToolControl::Describe(TypeInfo<WeldToolControl>& t) {
    t.Field("WeldTool", &WeldToolControl::WeldTool)
        .Field("WeldParticles", &WeldToolControl::WeldParticles)
        .Field("WeldingTorchOn", &WeldToolControl::WeldingTorchOn);
    t.Method("StartWeldTorch", &WeldToolControl::StartWeldTorch)
        .Method("StopWeldTorch", &WeldToolControl::StopWeldTorch)
        .Method("WeldTorchRaycast", &WeldToolControl::WeldTorchRaycast);
    t.Routine("MainTimer", &WeldToolControl::MainTimer);
}

REGISTER_COMPONENT(WeldToolControl);
