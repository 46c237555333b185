/*
 * Heals the player from a polling loop: OnStart starts MainTimer, which runs CheckPlayerNear on
 * each beat. A pass has to clear the cooldown, movement, distance and health tests in turn before
 * it changes the player. A heal sets HealthCooldown, and the delayed HealthCooldownReset clears
 * it.
 */
#include "camp/FieldKitchenControl.h"

#include <algorithm>

#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"

namespace {
constexpr float NearSquared = 9.f;             // within 3 m
}

void FieldKitchenControl::OnStart() { StartRoutine("MainTimer"); }

Routine FieldKitchenControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerNear();
    }
}

void FieldKitchenControl::CheckPlayerNear() {
    PlayerMotor* motor = PlayerMotor::Instance;
    // Leaving here keeps PlayerNear as the last full check set it, so it is not refreshed during
    // the cooldown.
    if (HealthCooldown || !motor || motor->Flying || motor->DrivingTank) return;
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    if (glm::dot(d, d) >= NearSquared) {
        PlayerNear = false;
        return;
    }
    PlayerNear = true;
    PlayerStats* stats = PlayerStats::Instance;
    // At 100 health or more he is not warmed either, and no cooldown is spent.
    if (!stats || stats->Health > 99) return;
    // A factor of 0.3 becomes 0.7, while 0.8 stops at 1.
    motor->PlayerTemperatureFactor = std::clamp(motor->PlayerTemperatureFactor + 0.4f, 0.4f, 1.f);
    stats->HealthBoost = true;
    stats->Health = 100;
    stats->HealthUpdate();
    if (GameMainUI::Instance) GameMainUI::Instance->HealthUpdate();
    HealthCooldown = true;
    Invoke("HealthCooldownReset", 60.f);
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetHeadlineText("Health Regained");
}

void FieldKitchenControl::HealthCooldownReset() { HealthCooldown = false; }

void FieldKitchenControl::Describe(TypeInfo<FieldKitchenControl>& t) {
    using K = FieldKitchenControl;
    t.Field("PlayerNear", &K::PlayerNear).Field("HealthCooldown", &K::HealthCooldown);
    t.Method("CheckPlayerNear", &K::CheckPlayerNear).Method("HealthCooldownReset", &K::HealthCooldownReset);
    t.Routine("MainTimer", &K::MainTimer);
}

REGISTER_COMPONENT(FieldKitchenControl);
