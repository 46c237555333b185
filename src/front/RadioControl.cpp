/*
 * Ties a radio set to the shared radio panel by checking the player's distance on a timer. On
 * approach CheckPlayerNear shows the offer, makes this set the active one in RadioManager,
 * refreshes the display and starts the noise; on departure it hides both panels and gives up the
 * active place. PlayerNear remembers the last check, so that a departure can be told from merely
 * being far off.
 */
#include "front/RadioControl.h"

#include "frame/SoundClips.h"
#include "front/RadioManager.h"
#include "front/RadioUI.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"

namespace {

constexpr float CheckPeriod = 2.f;             // seconds
// Compared with a squared distance, which needs no root: 3 m in x and 2 m in z give 9 + 4 = 13,
// near; exactly 4 m gives 16, which is not.
constexpr float NearSquared = 16.f;            // 4 m

} // namespace

void RadioControl::OnStart() { StartRoutine("MainTimer"); }

void RadioControl::OnEnable() {
    // Before OnStart has run this does nothing and leaves the first start to OnStart, or the loop
    // would be started twice.
    if (Started()) RestartRoutine("MainTimer");
}

Routine RadioControl::MainTimer() {
    for (;;) {
        co_await Wait(CheckPeriod);
        CheckPlayerNear();
    }
}

// Flying or driving he keeps whatever panel shows.
void RadioControl::CheckPlayerNear() {
    const PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor || motor->Flying || motor->DrivingTank) return;
    RadioUI* ui = RadioUI::Instance;
    RadioManager* radio = RadioManager::Instance;
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    const bool panelShown = ui && (Shown(ui->NearRadioUI) || Shown(ui->OperateRadioUI));
    if (glm::dot(d, d) < NearSquared) {
        PlayerNear = true;
        // A panel already open, this set's or another's, stays as it is.
        if (!ui || panelShown) return;
        Show(ui->NearRadioUI, true);
        // Must come before UpdateDisplay, which takes the voltage from ActiveRadio.
        if (radio) radio->ActiveRadio = &GetObject();
        ui->UpdateDisplay();
        AudioUpdate();
        return;
    }
    // Without the PlayerNear test, distant sets would close a panel opened at another one.
    // panelShown also implies that ui is not null.
    if (PlayerNear && panelShown) {
        Show(ui->NearRadioUI, false);
        Show(ui->OperateRadioUI, false);
        if (radio && radio->ActiveRadio == ObjectRef(&GetObject())) radio->ActiveRadio = nullptr;
    }
    PlayerNear = false;
}

void RadioControl::AudioUpdate() {
    AudioSource* source = RadioAudioSource1.Get();
    if (!source || source->IsPlaying() || !SoundClips::Instance) return;
    source->Clip = SoundClips::Instance->Noise;
    source->Loop = true;
    source->Play();
}

void RadioControl::Describe(TypeInfo<RadioControl>& t) {
    t.Field("PlayerNear", &RadioControl::PlayerNear)
        .Field("Stronghold", &RadioControl::Stronghold)
        .Field("Voltage", &RadioControl::Voltage)
        .Field("RadioAudioSource1", &RadioControl::RadioAudioSource1);
    t.Method("CheckPlayerNear", &RadioControl::CheckPlayerNear).Method("AudioUpdate", &RadioControl::AudioUpdate);
    t.Routine("MainTimer", &RadioControl::MainTimer);
}

REGISTER_COMPONENT(RadioControl);
