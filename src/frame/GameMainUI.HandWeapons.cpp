// The HUD's hand-weapon buttons: the sabre's strike, parry and the officer's charge order. The
// sabre does the work; the HUD adds the swing sound.
#include "frame/GameMainUI.h"

#include <algorithm>

#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "player/SaberToolControl.h"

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
    t.Method("SaberButtonDownClick", &GameMainUI::SaberButtonDownClick)
        .Method("SaberButtonUpClick", &GameMainUI::SaberButtonUpClick)
        .Method("SaberParryButtonDownClick", &GameMainUI::SaberParryButtonDownClick)
        .Method("SaberParryButtonUpClick", &GameMainUI::SaberParryButtonUpClick)
        .Method("CommandChargeButtonClick", &GameMainUI::CommandChargeButtonClick);
}
