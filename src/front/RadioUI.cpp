/*
 * Handles the radio panel's buttons. RadioControl shows NearRadioUI and sets the active radio; the
 * use button swaps in OperateRadioUI, and the tuning buttons change the frequency in RadioManager
 * before UpdateDisplay rewrites the readings from it. Transmit opens a request panel picked by
 * channel. The requests act through other managers: the barrage by a flag and the map, the
 * ammunition modes through RadioManager, and code red by a mark in ArtilleryManager.
 */
#include "front/RadioUI.h"

#include <cstdio>

#include "artillery/ArtilleryManager.h"
#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "front/RadioControl.h"
#include "front/RadioManager.h"
#include "platform/Button.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"

RadioUI* RadioUI::Instance = nullptr;

namespace {

constexpr float CodeRedSpread = 25.f;          // metres either way in x and in z

std::string OneDecimal(float value) {
    char text[32];
    // One decimal hides step error: 6.6000004 shows as "6.6". Text too long for the buffer is cut
    // short by snprintf.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Takes a pointer to member so that callers can name a clip without checking SoundClips first; it
// is followed only after both instances are tested, and with either missing no sound plays.
void Play(ClipRef SoundClips::*clip, float volume, float pitch) {
    if (SoundSources2D::Instance && SoundClips::Instance)
        SoundSources2D::Instance->PlaySound(SoundClips::Instance->*clip, volume, pitch);
}

} // namespace

void RadioUI::OnCreate() { Instance = this; }

void RadioUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Any retuning or fresh display closes the transmit panels.
void RadioUI::UpdateDisplay() {
    const RadioManager* radio = RadioManager::Instance;
    if (!radio) return;
    if (FrequencyText) FrequencyText->Value = "Freq. (MHz): " + OneDecimal(radio->Frequency);
    // With no active set, or one without a RadioControl, the last voltage stays on show.
    const RadioControl* set = radio->ActiveRadio ? radio->ActiveRadio->GetComponent<RadioControl>() : nullptr;
    if (VoltageText && set) VoltageText->Value = "Voltage (V): " + OneDecimal(set->Voltage);
    if (ChannelNameText) ChannelNameText->Value = radio->ChannelName(radio->ActiveRadioChannel);
    // A request panel goes with one channel; left open after a step from channel 9 to 10, it would
    // offer requests on the wrong frequency.
    for (const ObjectRef* panel : {&TransmitHQRequestUI, &TransmitSectorBasesUI, &TransmitSectorFieldCommandUI, &TransmitSectorArtilleryUI})
        Show(*panel, false);
    if (TransmitButton) TransmitButton->Interactable = radio->Transmitable(radio->ActiveRadioChannel);
}

void RadioUI::UseRadioButtonClick() {
    Show(OperateRadioUI, true);
    Show(NearRadioUI, false);
    // UpdateDisplay shows the stored channel and doesn't work it out, so the channel must first be
    // brought into line with Frequency.
    if (RadioManager::Instance) RadioManager::Instance->ChannelUpdate();
    UpdateDisplay();
    Play(&SoundClips::SovietBuzzer, Random::Range(0.5f, 1.f), 0.8f);
}

void RadioUI::FrequencyDownButtonClick() {
    if (!RadioManager::Instance) return;
    RadioManager::Instance->FrequencyDown();
    UpdateDisplay();
    TuningSound();
}

void RadioUI::FrequencyUpButtonClick() {
    if (!RadioManager::Instance) return;
    RadioManager::Instance->FrequencyUp();
    UpdateDisplay();
    TuningSound();
}

// The second test draws afresh. With Value even over 0 to 1, Feedback plays 20% of the time,
// FeedbackShort 0.8 x 0.4 = 32% and SovietBuzzer the other 48%.
void RadioUI::TuningSound() {
    if (Random::Value() > 0.8f) Play(&SoundClips::Feedback, Random::Range(0.75f, 1.1f), 0.6f);
    else if (Random::Value() > 0.6f) Play(&SoundClips::FeedbackShort, Random::Range(0.5f, 1.2f), 0.6f);
    else Play(&SoundClips::SovietBuzzer, Random::Range(0.5f, 1.f), 0.8f);
}

void RadioUI::TransmitOrderButtonClick() {
    const RadioManager* radio = RadioManager::Instance;
    if (!radio) return;
    ObjectRef* panel = nullptr;
    // By ChannelUpdate's sum these are 5.5, 5.7, 6.2 and 6.5 MHz (9 + 46 = 55 tenths). Other
    // channels open nothing and only buzz.
    switch (radio->ActiveRadioChannel) {
    case 9: panel = &TransmitHQRequestUI; break;
    case 11: panel = &TransmitSectorBasesUI; break;
    case 16: panel = &TransmitSectorFieldCommandUI; break;
    case 19: panel = &TransmitSectorArtilleryUI; break;
    default: break;
    }
    // Toggles, so a second click on the same channel closes the panel.
    if (panel) Show(*panel, !Shown(*panel));
    Play(&SoundClips::SovietBuzzer, Random::Range(0.75f, 1.f), 1.f);
}

// The next stronghold tapped on the map becomes the target; closing the map ends the choice.
void RadioUI::Barrage() {
    // Both are tested before the flag is set, or it could stay set with no map opened for the
    // choice.
    if (!RadioManager::Instance || !GameMainUI::Instance) return;
    RadioManager::Instance->SelectBarrageTarget = true;
    GameMainUI::Instance->MapButtonClick();
}

void RadioUI::SaveAmmo() {
    if (!RadioManager::Instance) return;
    RadioManager::Instance->SaveAmmoStart();
    // Stays hidden until FastFireEnd shows it: 180 s of saving, the wait for a fast-fire click,
    // then 180 s more, so at least 360 s.
    Show(SaveAmmoButton, false);
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Saving Ammo!");
}

void RadioUI::FastFire() {
    if (!RadioManager::Instance) return;
    RadioManager::Instance->FastFireStart();
    Show(FastFireButton, false);
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Art. Fast Fire!");
}

// The guns fire on his own position, up to 25 m off each way.
void RadioUI::CodeRed() {
    ArtilleryManager* marks = ArtilleryManager::Instance;
    if (!marks) return;
    const Vector3 at = PlayerMotor::PlayerPos;
    // The axes are drawn separately, so the spread is a square whose corners lie about 35 m off
    // (25 x 1.41). Height stays the player's own.
    marks->PlayerMarkPos = {at.x + Random::Range(-CodeRedSpread, CodeRedSpread), at.y, at.z + Random::Range(-CodeRedSpread, CodeRedSpread)};
    marks->PlayerMarkPosActive = true;
    marks->DelayMarkPosNull();
}

void RadioUI::Describe(TypeInfo<RadioUI>& t) {
    using U = RadioUI;
    t.Field("NearRadioUI", &U::NearRadioUI)
        .Field("OperateRadioUI", &U::OperateRadioUI)
        .Field("TransmitHQRequestUI", &U::TransmitHQRequestUI)
        .Field("TransmitSectorBasesUI", &U::TransmitSectorBasesUI)
        .Field("TransmitSectorFieldCommandUI", &U::TransmitSectorFieldCommandUI)
        .Field("TransmitSectorArtilleryUI", &U::TransmitSectorArtilleryUI)
        .Field("TransmitButton", &U::TransmitButton)
        .Field("FrequencyText", &U::FrequencyText)
        .Field("VoltageText", &U::VoltageText)
        .Field("ChannelNameText", &U::ChannelNameText)
        .Field("FastFireButton", &U::FastFireButton)
        .Field("SaveAmmoButton", &U::SaveAmmoButton);
    t.Method("UpdateDisplay", &U::UpdateDisplay)
        .Method("UseRadioButtonClick", &U::UseRadioButtonClick)
        .Method("FrequencyDownButtonClick", &U::FrequencyDownButtonClick)
        .Method("FrequencyUpButtonClick", &U::FrequencyUpButtonClick)
        .Method("TransmitOrderButtonClick", &U::TransmitOrderButtonClick)
        .Method("Barrage", &U::Barrage)
        .Method("SaveAmmo", &U::SaveAmmo)
        .Method("FastFire", &U::FastFire)
        .Method("CodeRed", &U::CodeRed);
}

REGISTER_COMPONENT(RadioUI);
