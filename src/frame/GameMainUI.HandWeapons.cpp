// The HUD's hand-weapon buttons: the revolver's aim, fire and reload, the sabre's strike, parry
// and the officer's charge order. The weapons do the work; the HUD adds the views, the swing
// sound and the revolver's skill draw.
#include "frame/GameMainUI.h"

#include <algorithm>

#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "player/PlayerMotor.h"
#include "player/RevolverToolControl.h"
#include "player/SaberToolControl.h"
#include "player/SkillManager.h"

namespace {

void SetAnimatorBool(const Ref<Animator>& animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void RevolverAim(bool on) {
    if (RevolverToolControl::Instance) SetAnimatorBool(RevolverToolControl::Instance->RevolverAnimator, "Aim", on);
}

} // namespace

// The flare pistol is raised the same way.
void GameMainUI::RevolverButtonDown() {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    SetAnimatorBool(motor->HeadAnimator, "Aim", true);
    motor->Aiming = true;
    RevolverAim(true);
    motor->SetFieldOfView(40.f);
}

// Only a shot that left may teach the pistol or the aim (an empty or cocking revolver teaches
// nothing); the messages are English in every language.
void GameMainUI::RevolverButtonUp() {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    SetAnimatorBool(motor->HeadAnimator, "Aim", false);
    const bool shot = RevolverToolControl::Instance && RevolverToolControl::Instance->FireRevolver();
    motor->Aiming = false;
    motor->AimCorrecting = true;
    RevolverAim(false);
    if (RevolverFireButton) RevolverFireButton->GetObject().SetActive(false);
    Invoke("DelayFieldOfViewToNormal", 0.5f);
    if (shot && SkillManager::Instance)
        SkillManager::Instance->UseSkillGain(&SkillManager::Revolver, "Pistol skill+", &SkillManager::Aim, "Aim skill+");
}

void GameMainUI::RevolverReloadButtonClick() {
    if (RevolverToolControl::Instance) RevolverToolControl::Instance->StartReloadingAllShots();
}

void GameMainUI::SaberButtonDownClick() {
    if (SaberToolControl::Instance) SaberToolControl::Instance->SaberButtonDownClick();
}

// The swing sounds as hard as it was charged.
void GameMainUI::SaberButtonUpClick() {
    SaberToolControl* saber = SaberToolControl::Instance;
    if (!saber) return;
    saber->SaberButtonUpClick();
    if (!SoundSources2D::Instance || !SoundClips::Instance) return;
    const SoundClips& clips = *SoundClips::Instance;
    SoundSources2D::Instance->PlaySound(Random::Value() > 0.4f ? clips.SaberSwing : clips.SaberSwingAlt,
                                        std::clamp(saber->StrikingForce, 0.5f, 1.f), Random::Range(0.95f, 1.5f));
}

void GameMainUI::SaberParryButtonDownClick() {
    if (SaberToolControl::Instance) SaberToolControl::Instance->Parry();
}

void GameMainUI::SaberParryButtonUpClick() {
    if (SaberToolControl::Instance) SaberToolControl::Instance->ResetParry();
}

void GameMainUI::CommandChargeButtonClick() {
    if (SaberToolControl::Instance) SaberToolControl::Instance->CommandCharge();
}

void GameMainUI::DescribeHandWeapons(TypeInfo<GameMainUI>& t) {
    t.Method("RevolverButtonDown", &GameMainUI::RevolverButtonDown)
        .Method("RevolverButtonUp", &GameMainUI::RevolverButtonUp)
        .Method("RevolverReloadButtonClick", &GameMainUI::RevolverReloadButtonClick)
        .Method("SaberButtonDownClick", &GameMainUI::SaberButtonDownClick)
        .Method("SaberButtonUpClick", &GameMainUI::SaberButtonUpClick)
        .Method("SaberParryButtonDownClick", &GameMainUI::SaberParryButtonDownClick)
        .Method("SaberParryButtonUpClick", &GameMainUI::SaberParryButtonUpClick)
        .Method("CommandChargeButtonClick", &GameMainUI::CommandChargeButtonClick);
    DescribeLaunchers(t);
}
