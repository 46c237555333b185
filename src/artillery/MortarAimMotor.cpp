/*
 * Turns the player's stick values into a heading for this object and a local x angle for the
 * barrel, and leaves both alone while the player does not operate the mortar.
 */
#include "artillery/MortarAimMotor.h"

#include <algorithm>

#include "artillery/MortarControl.h"
#include "platform/Describe.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"

namespace {
constexpr float TurnRate = 10.f;               // degrees a second at full push
constexpr float BarrelHigh = 275.f, BarrelLow = 330.f;   // the barrel's local x angle: 85 and 30 degrees up
} // namespace

void MortarAimMotor::OnPhysicsStep() {
    MortarControl* mortar = RefMortarControl.Get();
    if (!mortar || !mortar->PlayerOperating) return;
    const float dt = Time::DeltaTime();
    Transform& t = GetTransform();
    t.SetEulerAngles({0.f, t.EulerAngles().y + PlayerMotor::h * dt * TurnRate, 0.f});
    if (Object* barrel = mortar->Barrel.Get()) {
        Transform& b = barrel->GetTransform();
        // Adding a forward push lowers the barrel, as 330 is the flatter stop. From 329.9, a full
        // push over 0.02 s would give 330.1 and is held at 330.
        const float x = std::clamp(b.LocalEulerAngles().x + PlayerMotor::v * dt * TurnRate, BarrelHigh, BarrelLow);
        b.SetLocalEulerAngles({x, 0.f, 0.f});
    }
}

void MortarAimMotor::Describe(TypeInfo<MortarAimMotor>& t) {
    t.Field("RefMortarControl", &MortarAimMotor::RefMortarControl);
}

REGISTER_COMPONENT(MortarAimMotor);
