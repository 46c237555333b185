/*
 * Puts the player into aiming from the machine gun's panel: the aim button sets the motor's flag
 * and the head animator's Aim together. Both fire handlers are empty but registered by name.
 * OnDestroy clears Instance only while it still points here, sparing a newer panel.
 */
#include "player/DP27UI.h"

#include "platform/Animator.h"
#include "platform/Describe.h"
#include "player/PlayerMotor.h"

DP27UI* DP27UI::Instance = nullptr;

void DP27UI::OnCreate() { Instance = this; }

void DP27UI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DP27UI::AimButtonClick() {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    if (motor->HeadAnimator) motor->HeadAnimator->SetBool("Aim", true);
    motor->Aiming = true;
}

void DP27UI::FireButtonDown() {}
void DP27UI::FireButtonUp() {}

void DP27UI::Describe(TypeInfo<DP27UI>& t) {
    t.Field("DP27MainUI", &DP27UI::DP27MainUI);
    t.Method("AimButtonClick", &DP27UI::AimButtonClick)
        .Method("FireButtonDown", &DP27UI::FireButtonDown)
        .Method("FireButtonUp", &DP27UI::FireButtonUp);
}

REGISTER_COMPONENT(DP27UI);
