/*
 * Polls the player's distance on a timer and, when he is in reach and hurt, fills his health,
 * refreshes the displays and starts a cooldown. MainTimer loops without end and calls
 * CheckPlayerNear. A heal sets HealthCooldown, which turns later checks away until the delayed
 * HealthCooldownReset clears it.
 */
#include "player/MedKitControl.h"

#include <glm/glm.hpp>

#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"

namespace {
constexpr float CheckPeriod = 2.f;             // seconds
constexpr float ReachSquared = 9.f;            // 3 m
constexpr float Cooldown = 60.f;               // seconds
constexpr int Healed = 100;
} // namespace

void MedKitControl::OnStart() { StartRoutine("MainTimer"); }

Routine MedKitControl::MainTimer() {
    for (;;) {
        // The wait comes first, so the first check runs 2 s after the start, not at once.
        co_await Wait(CheckPeriod);
        CheckPlayerNear();
    }
}

void MedKitControl::CheckPlayerNear() {
    const PlayerMotor* motor = PlayerMotor::Instance;
    // Returning here leaves PlayerNear as the last full check set it. A missing motor does not
    // stop the check.
    if (HealthCooldown || (motor && (motor->Flying || motor->DrivingTank))) return;
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    // Squared lengths are compared, which saves a root; exactly 3 m gives 9 and counts as out of
    // reach.
    if (glm::dot(d, d) >= ReachSquared) {
        PlayerNear = false;
        return;
    }
    PlayerNear = true;
    PlayerStats* stats = PlayerStats::Instance;
    // Knocked out he is on his way to the hospital, whose healing is the one that counts.
    if (!stats || stats->PlayerIsDead || stats->Health > Healed - 1) return;
    stats->HealthBoost = true;
    stats->Health = Healed;
    stats->HealthUpdate();
    if (GameMainUI::Instance) GameMainUI::Instance->HealthUpdate();
    // Only a heal starts the cooldown; a player in full health does not use the kit up by passing.
    HealthCooldown = true;
    Invoke("HealthCooldownReset", Cooldown);
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetHeadlineText("Health Regained");
}

void MedKitControl::HealthCooldownReset() { HealthCooldown = false; }

void MedKitControl::Describe(TypeInfo<MedKitControl>& t) {
    t.Field("PlayerNear", &MedKitControl::PlayerNear).Field("HealthCooldown", &MedKitControl::HealthCooldown);
    t.Method("CheckPlayerNear", &MedKitControl::CheckPlayerNear).Method("HealthCooldownReset", &MedKitControl::HealthCooldownReset);
    t.Routine("MainTimer", &MedKitControl::MainTimer);
}

REGISTER_COMPONENT(MedKitControl);
