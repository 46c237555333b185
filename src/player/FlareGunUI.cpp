#include "player/FlareGunUI.h"

#include "frame/QuickTextUI.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "player/RevolverToolControl.h"
#include "player/SkillManager.h"

FlareGunUI* FlareGunUI::Instance = nullptr;

namespace {

void SetBool(const Ref<Animator>& animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void RevolverAim(bool on) {
    if (RevolverToolControl::Instance) SetBool(RevolverToolControl::Instance->RevolverAnimator, "Aim", on);
}

// The head's eye and the cloud camera look through the same lens.
void SetView(float degrees) {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    if (Camera* eye = motor->Head ? motor->Head->GetComponentInChildren<Camera>(true) : nullptr) eye->FieldOfView = degrees;
    if (motor->CloudCam) motor->CloudCam->FieldOfView = degrees;
}

} // namespace

void FlareGunUI::OnCreate() { Instance = this; }

void FlareGunUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FlareGunUI::FireFlareButtonDown() {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    SetBool(motor->HeadAnimator, "Aim", true);
    motor->Aiming = true;
    RevolverAim(true);
    SetView(40.f);
}

void FlareGunUI::FireFlareButtonUp() {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    SetBool(motor->HeadAnimator, "Aim", false);
    if (RevolverToolControl::Instance) RevolverToolControl::Instance->FireFlare();
    motor->Aiming = false;
    motor->AimCorrecting = true;
    RevolverAim(false);
    Show(FlareFireButton, false);
    Invoke("FlareButtonOn", 6.f);
    Invoke("DelayFieldOfViewToNormal", 0.5f);
    // The messages are English in every language.
    SkillManager* skills = SkillManager::Instance;
    if (!skills) return;
    if (Random::Value() < skills->SkillGainFraction) {
        skills->Tactics += skills->SkillGain;
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Tactics skill+");
    } else if (Random::Value() < skills->SkillGainFraction) {
        skills->Leadership += skills->SkillGain;
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Leadership skill+");
    }
}

void FlareGunUI::FlareButtonOn() { Show(FlareFireButton, true); }

void FlareGunUI::DelayFieldOfViewToNormal() { SetView(60.f); }

void FlareGunUI::Describe(TypeInfo<FlareGunUI>& t) {
    t.Field("FlareFireButton", &FlareGunUI::FlareFireButton);
    t.Method("FireFlareButtonDown", &FlareGunUI::FireFlareButtonDown)
        .Method("FireFlareButtonUp", &FlareGunUI::FireFlareButtonUp)
        .Method("FlareButtonOn", &FlareGunUI::FlareButtonOn)
        .Method("DelayFieldOfViewToNormal", &FlareGunUI::DelayFieldOfViewToNormal);
}

REGISTER_COMPONENT(FlareGunUI);
