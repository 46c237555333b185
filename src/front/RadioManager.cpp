/*
 * Steps the radio's frequency, derives the channel from it and runs the two artillery modes in
 * turn. RadioUI calls in here and then redraws from the stored values. SaveAmmoStart leads by
 * timer to SaveAmmoEnd, which offers fast fire; FastFireStart leads to FastFireEnd, which offers
 * saving again, so the two buttons take turns.
 */
#include "front/RadioManager.h"

#include <cmath>

#include "front/RadioUI.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Show.h"

RadioManager* RadioManager::Instance = nullptr;

namespace {

constexpr float ModeTime = 180.f;              // seconds either mode lasts

} // namespace

void RadioManager::OnCreate() { Instance = this; }

void RadioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RadioManager::OnStart() {
    // Only logs: short lists are left as they are, and ChannelName and Transmitable answer for the
    // missing entries.
    if (ChannelNames.size() < ChannelCount || ChannelTransmitable.size() < ChannelCount)
        Log::Write("RadioManager: ", GetObject().Name, " lists ", ChannelNames.size(), " channel names and ",
                   ChannelTransmitable.size(), " transmit flags for the 21 channels; the others show no name and cannot transmit");
}

void RadioManager::FrequencyDown() {
    Frequency -= 0.1f;
    // Wraps round: from 4.6 a step down gives 4.5, below the minimum, so the frequency becomes 6.6
    // and the channel 20.
    if (Frequency < FrequencyMin) Frequency = FrequencyMax;
    ChannelUpdate();
}

void RadioManager::FrequencyUp() {
    Frequency += 0.1f;
    if (Frequency > FrequencyMax) Frequency = FrequencyMin;
    ChannelUpdate();
}

// 4.6 MHz is 46 tenths and so channel 0; 5.5 gives 55 - 46 = 9. Rounding absorbs the error of
// repeated 0.1f steps: cutting 54.999 down to 54 would give channel 8.
void RadioManager::ChannelUpdate() { ActiveRadioChannel = static_cast<int>(std::lround(Frequency * 10.f)) - 46; }

std::string RadioManager::ChannelName(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(ChannelNames.size())) return {};
    return ChannelNames[static_cast<std::size_t>(channel)];
}

bool RadioManager::Transmitable(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(ChannelTransmitable.size())) return false;
    return ChannelTransmitable[static_cast<std::size_t>(channel)];
}

void RadioManager::SaveAmmoStart() {
    SavingAmmo = true;
    // The method is named by a string, so renaming SaveAmmoEnd means changing this text and its
    // entry in Describe too.
    Invoke("SaveAmmoEnd", ModeTime);
}

// Saving ends by its timer alone, and the fast-fire button comes up in its place.
void RadioManager::SaveAmmoEnd() {
    FastFireAvailable = true;
    SavingAmmo = false;
    if (RadioUI::Instance) Show(RadioUI::Instance->FastFireButton, true);
}

void RadioManager::FastFireEnd() {
    FastFire = false;
    if (RadioUI::Instance) Show(RadioUI::Instance->SaveAmmoButton, true);
}

void RadioManager::FastFireStart() {
    // Spends the offer that SaveAmmoEnd made.
    FastFireAvailable = false;
    FastFire = true;
    Invoke("FastFireEnd", ModeTime);
}

void RadioManager::Describe(TypeInfo<RadioManager>& t) {
    using M = RadioManager;
    t.Field("ActiveRadio", &M::ActiveRadio)
        .Field("ActiveRadioChannel", &M::ActiveRadioChannel)
        .Field("ChannelNames", &M::ChannelNames)
        .Field("ChannelTransmitable", &M::ChannelTransmitable)
        .Field("Frequency", &M::Frequency)
        .Field("FrequencyMin", &M::FrequencyMin)
        .Field("FrequencyMax", &M::FrequencyMax)
        .Field("SelectAirstrikeTarget", &M::SelectAirstrikeTarget)
        .Field("SelectBarrageTarget", &M::SelectBarrageTarget)
        .Field("SavingAmmo", &M::SavingAmmo)
        .Field("FastFire", &M::FastFire)
        .Field("FastFireAvailable", &M::FastFireAvailable);
    t.Method("FrequencyDown", &M::FrequencyDown)
        .Method("FrequencyUp", &M::FrequencyUp)
        .Method("ChannelUpdate", &M::ChannelUpdate)
        .Method("SaveAmmoStart", &M::SaveAmmoStart)
        .Method("SaveAmmoEnd", &M::SaveAmmoEnd)
        .Method("FastFireStart", &M::FastFireStart)
        .Method("FastFireEnd", &M::FastFireEnd);
}

REGISTER_COMPONENT(RadioManager);
