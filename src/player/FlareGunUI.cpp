/*
 * Fires the flare pistol from its button, borrowing the revolver's controls. The press goes to
 * GameMainUI's revolver handler; the release fires through RevolverToolControl, ends the aim and
 * hides the button. Two delayed calls then finish the work, the field of view first and the button
 * last.
 */
#include "player/FlareGunUI.h"

#include "frame/GameMainUI.h"
#include "platform/Animator.h"
#include "platform/Describe.h"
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

} // namespace

void FlareGunUI::OnCreate() { Instance = this; }

void FlareGunUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Raised to the eye as the revolver is.
void FlareGunUI::FireFlareButtonDown() {
    if (GameMainUI::Instance) GameMainUI::Instance->RevolverButtonDown();
}

void FlareGunUI::FireFlareButtonUp() {
    PlayerMotor* motor = PlayerMotor::Instance;
    // Without a motor nothing is fired and the button stays.
    if (!motor) return;
    SetBool(motor->HeadAnimator, "Aim", false);
    if (RevolverToolControl::Instance) RevolverToolControl::Instance->FireFlare();
    motor->Aiming = false;
    motor->AimCorrecting = true;
    RevolverAim(false);
    Show(FlareFireButton, false);
    // Invoke takes the method by the name Describe registers, so a method renamed here must be
    // renamed there too. The view returns to 60 degrees after half a second, long before the
    // button is back at 6 s, so both are done before the next shot from it.
    Invoke("FlareButtonOn", 6.f);
    Invoke("DelayFieldOfViewToNormal", 0.5f);
    if (SkillManager::Instance)
        SkillManager::Instance->UseSkillGain(&SkillManager::Tactics, "Tactics skill+", &SkillManager::Leadership, "Leadership skill+");
}

void FlareGunUI::FlareButtonOn() { Show(FlareFireButton, true); }

void FlareGunUI::DelayFieldOfViewToNormal() {
    if (PlayerMotor::Instance) PlayerMotor::Instance->SetFieldOfView(60.f);
}

void FlareGunUI::Describe(TypeInfo<FlareGunUI>& t) {
    t.Field("FlareFireButton", &FlareGunUI::FlareFireButton);
    t.Method("FireFlareButtonDown", &FlareGunUI::FireFlareButtonDown)
        .Method("FireFlareButtonUp", &FlareGunUI::FireFlareButtonUp)
        .Method("FlareButtonOn", &FlareGunUI::FlareButtonOn)
        .Method("DelayFieldOfViewToNormal", &FlareGunUI::DelayFieldOfViewToNormal);
}

REGISTER_COMPONENT(FlareGunUI);
