/*
 * Runs the mortar's fire cycle: wait, sense, draw a target, lay, fire. The sensor fills Targets
 * during the short time it is on, and switching it off leads straight into the choice of target.
 * The list is kept between passes, so a target may come from an earlier sensing. The steps reach
 * each other partly through Invoke, whose names must match those in Describe.
 */
#include "artillery/MortarAI.h"

#include <algorithm>
#include <cmath>

#include "artillery/MortarControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "vehicles/TankControl.h"

namespace {

constexpr float SenseTime = 0.035f;            // seconds the sensor stays on
constexpr float FirstPass = 1.f;               // seconds from the start to the first pass
constexpr float AimSpread = 4.f;               // degrees either side of the target's bearing
// An x angle of 275 is 85 degrees up, and larger values lower the barrel.
constexpr float BarrelStops = 275.f;           // the barrel's x angle at 0 degrees of the crew's range

enum class Drawn { Alive, Dead, Nothing };

// The player counts as a living person whatever his object carries.
Drawn Judge(const Object* target) {
    if (!target) return Drawn::Nothing;
    // The vehicle is looked for first and through the parents, so any part of one is judged by the
    // whole vehicle's state.
    if (const TankControl* vehicle = target->GetComponentInParent<TankControl>()) return vehicle->Destroyed ? Drawn::Dead : Drawn::Alive;
    if (const SoldierMotor* person = target->GetComponent<SoldierMotor>()) return person->Dead ? Drawn::Dead : Drawn::Alive;
    if (target->Tag == "Player") return Drawn::Alive;
    return Drawn::Nothing;
}

} // namespace

void MortarAI::OnStart() {
    ReloadTime = StdReloadTime;
    StartRoutine("MainTimer");
    // The timer waits before its first pass, so this call provides an early one.
    Invoke("MainProcessAI", FirstPass);
}

void MortarAI::OnEnable() {
    // Before the start, OnStart launches the timer itself; the test keeps it from being launched
    // here first.
    if (Started()) RestartRoutine("MainTimer");
}

Routine MortarAI::MainTimer() {
    for (;;) {
        // Rounded to whole seconds: a reload time of 16 gives 12.8 to 19.2, so waits of 13 to 19.
        co_await Wait(std::rint(static_cast<float>(ReloadTime) * Random::Range(0.8f, 1.2f)));
        MainProcessAI();
    }
}

void MortarAI::MainProcessAI() {
    const MortarControl* mortar = RefMortarControl.Get();
    if (!mortar || mortar->PlayerOperating || (!mortar->CrewGunner && !mortar->CrewArtillerist)) return;
    DetectColliderOn();
}

void MortarAI::DetectColliderOn() {
    Show(Detection, true);
    Invoke("DetectColliderOff", SenseTime);
}

void MortarAI::DetectColliderOff() {
    Show(Detection, false);
    TargetAnalysis();
}

void MortarAI::TargetAnalysis() {
    if (Targets.empty()) {
        TargetMain = ObjectRef();
        return;
    }
    const auto drawn = Targets.begin() + Random::Range(0, static_cast<int>(Targets.size()));
    const ObjectRef target = *drawn;
    switch (Judge(target.Get())) {
    case Drawn::Dead:
        // The dead and the wrecks would cost a shot every time they came up again.
        Targets.erase(drawn);
        return;
    case Drawn::Nothing:
        // An empty reference leaves the list, while an object that is neither vehicle, soldier nor
        // player stays in it.
        if (!target) Targets.erase(drawn);
        TargetMain = ObjectRef();
        return;
    case Drawn::Alive: break;
    }
    TargetMain = target;
    Aiming();
}

void MortarAI::Aiming() {
    MortarControl* mortar = RefMortarControl.Get();
    const Object* target = TargetMain.Get();
    if (!mortar || !target) return;
    Transform& self = GetTransform();
    const Vector3 to = target->GetTransform().Position() - self.Position();
    const float bearing = std::atan2(to.x, to.z) * 57.29578f;
    self.SetEulerAngles({0.f, bearing + Random::Range(-AimSpread, AimSpread), 0.f});
    // Height difference is included here, unlike in the bearing.
    TargetRangeSqr = glm::dot(to, to);
    // At 200 m the square is 40000, times 0.00055 is 22, so with a factor of 1 the angle is 297,
    // or 63 degrees up. With that factor the limits take hold below about 165 m and above about
    // 286 m.
    BarrelElevation = std::clamp(TargetRangeSqr * 0.00055f * Random::Range(0.85f, 1.15f), 15.f, 45.f) + BarrelStops;
    if (Object* barrel = mortar->Barrel.Get()) barrel->GetTransform().SetLocalEulerAngles({BarrelElevation, 0.f, 0.f});
    // Comes last because FireMortar reads the barrel's transform for the bomb's place and
    // direction.
    mortar->FireMortar();
}

void MortarAI::Describe(TypeInfo<MortarAI>& t) {
    using A = MortarAI;
    t.Field("RefMortarControl", &A::RefMortarControl)
        .Field("MortarSchoonerType", &A::MortarSchoonerType)
        .Field("MortarBargeType", &A::MortarBargeType)
        .Field("Detection", &A::Detection);
    t.Routine("MainTimer", &A::MainTimer);
    t.Method("MainProcessAI", &A::MainProcessAI)
        .Method("DetectColliderOn", &A::DetectColliderOn)
        .Method("DetectColliderOff", &A::DetectColliderOff)
        .Method("TargetAnalysis", &A::TargetAnalysis)
        .Method("Aiming", &A::Aiming);
}

REGISTER_COMPONENT(MortarAI);
