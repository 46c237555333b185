/*
 * Works the launch panel: the payload buttons move a clamped choice and show its price, the start
 * button passes the launch to SpaceManager, and a refresh writes the readouts of the existing
 * rocket. The refresh also completes a launch: when the rocket is gone after a lift-off, it marks
 * the paid payload as deployed, announces it and stops the control room's countdown. Refreshes
 * come from the one-second routine, from the start button and from the control room when the
 * player walks in.
 */
#include "nation/SpaceCenterUI.h"

#include <cmath>
#include <string>

#include "air/GuidedMissileControl.h"
#include "frame/QuickTextUI.h"
#include "government/NationalBankManager.h"
#include "nation/SpaceCenterControlRoom.h"
#include "nation/SpaceLaunchPadControl.h"
#include "nation/SpaceManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/Text.h"

SpaceCenterUI* SpaceCenterUI::Instance = nullptr;

namespace {

// Indexed by PayloadType, so the order must stay that of SatellitePrices and
// SatelliteTypesDeployed.
constexpr const char* PayloadNames[PayloadTypes] = {"None", "QuelSAT-v1", "QuelSAT-v2", "QuelSAT-v3"};

void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Rounded(float value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

void SpaceCenterUI::OnCreate() { Instance = this; }

void SpaceCenterUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine SpaceCenterUI::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        // A hidden panel is skipped, and with it the recording of a flown payload, which this loop
        // takes up again once the panel is shown.
        if (Shown(SpaceCenterControlRoomMainUI)) UpdateSpaceCenterUI();
    }
}

// Divides the listed price by the currency rate: 100 at a rate of 0.5 costs 200. Without a bank
// the rate counts as 1, and a rate of 0 or less leaves the price as listed, which avoids dividing
// by zero. StartLaunchCountdown charges through this same method, so the panel's figure is the
// charge, rounded.
float SpaceCenterUI::PriceOf(int type) {
    const SpaceManager* space = SpaceManager::Instance;
    const NationalBankManager* bank = NationalBankManager::Instance;
    if (!space || type <= 0 || type >= static_cast<int>(space->SatellitePrices.size())) return 0.f;
    const float rate = bank ? bank->CurrencyRate : 1.f;
    const float price = space->SatellitePrices[static_cast<std::size_t>(type)];
    return rate > 0.f ? price * (1.f / rate) : price;
}

int SpaceCenterUI::ShownAltitude(float y) {
    if (y < 500.f) return Rounded(y);
    // Climbs ten times as fast as the height and joins the branch above without a jump: 500 gives
    // 500 and 600 gives 1500.
    if (y < 1000.f) return Rounded(10.f * y - 4500.f);
    return Rounded(100.f * y - 99000.f);
}

void SpaceCenterUI::PayloadUpButton() {
    ++PayloadType;
    PayloadUpdate();
}

void SpaceCenterUI::PayloadDownButton() {
    --PayloadType;
    PayloadUpdate();
}

void SpaceCenterUI::PayloadUpdate() {
    // The buttons step without looking at the ends, so the limits are applied here: up from 3
    // makes 4, which becomes 3 again. This has to come before the lookup in PayloadNames, which
    // would otherwise read outside the array.
    if (PayloadType > PayloadTypes - 1) PayloadType = PayloadTypes - 1;
    if (PayloadType < 0) PayloadType = 0;
    Write(PayloadTypeDisplay, PayloadNames[PayloadType]);
    Write(PayloadPriceDisplay, PayloadType == 0 ? std::string("0") : std::to_string(Rounded(PriceOf(PayloadType))) + " MÐ");
}

// A payment that failed starts nothing, so the button comes back for another try.
void SpaceCenterUI::StartLaunchCountdownTimer() {
    SpaceManager* space = SpaceManager::Instance;
    if (!space) return;
    // The launch is attempted inside this call. Success hides the button, so the same rocket is
    // not paid for twice; ResetForNextRocket brings it back.
    Show(StartCountdownButton, !space->StartLaunchCountdown());
    UpdateSpaceCenterUI();
}

void SpaceCenterUI::BackButton() { Show(SpaceCenterControlRoomMainUI, false); }

// Called by the pad when a rocket arrives. Clearing the flag lets the next flight be recorded;
// left set, it would make UpdateSpaceCenterUI return early after that flight.
void SpaceCenterUI::ResetForNextRocket() {
    SatelliteDeployedMsgDisplayed = false;
    Show(StartCountdownButton, true);
}

// The payload recorded is the one paid at the start press of a rocket that has lifted off and is
// gone: neither an empty pad before the first rocket nor a payload changed in flight counts.
void SpaceCenterUI::UpdateSpaceCenterUI() {
    SpaceManager* space = SpaceManager::Instance;
    SpaceCenterControlRoom* room = space ? space->RefSpaceCenterControlRoom.Get() : nullptr;
    const SpaceLaunchPadControl* pad = space ? space->RefSpaceLaunchPadControl.Get() : nullptr;
    if (!room || !pad) return;
    // A rocket that still exists, on the pad or in flight, gets its readouts only; recording waits
    // until this reference is empty.
    if (const GuidedMissileControl* rocket = pad->RefGuidedMissileControl.Get()) {
        Write(RocketConditionDisplay, "100 %");
        Write(RocketAltitudeDisplay, std::to_string(ShownAltitude(rocket->GetTransform().Position().y)));
        Write(CountdownTimerDisplay, std::to_string(room->LaunchCountdown));
        return;
    }
    // The flag limits the recording to once per rocket, since refreshes go on while the pad stays
    // empty.
    if (SatelliteDeployedMsgDisplayed || !room->RocketLiftedOff) return;
    const int paid = room->PayloadLaunched;
    if (paid < 0 || paid >= static_cast<int>(space->SatelliteTypesDeployed.size())) return;
    SatelliteDeployedMsgDisplayed = true;
    space->SatelliteTypesDeployed[static_cast<std::size_t>(paid)] = true;
    if (QuickTextUI* messages = QuickTextUI::Instance) messages->SetHeadlineText("Satellite Deployed!");
    // The countdown loop has no end of its own and has nothing left to do for this rocket.
    room->StopRoutine("LaunchCountDownTimer");
}

void SpaceCenterUI::Describe(TypeInfo<SpaceCenterUI>& t) {
    using U = SpaceCenterUI;
    t.Field("SpaceCenterControlRoomMainUI", &U::SpaceCenterControlRoomMainUI).Required()
        .Field("RocketFuelDisplay", &U::RocketFuelDisplay)
        .Field("RocketConditionDisplay", &U::RocketConditionDisplay)
        .Field("RocketAltitudeDisplay", &U::RocketAltitudeDisplay)
        .Field("PayloadTypeDisplay", &U::PayloadTypeDisplay)
        .Field("PayloadPriceDisplay", &U::PayloadPriceDisplay)
        .Field("CountdownTimerDisplay", &U::CountdownTimerDisplay)
        .Field("StartCountdownButton", &U::StartCountdownButton)
        .Field("SatelliteDeployedMsgDisplayed", &U::SatelliteDeployedMsgDisplayed)
        .Field("PayloadType", &U::PayloadType);
    t.Method("PayloadUpButton", &U::PayloadUpButton)
        .Method("PayloadDownButton", &U::PayloadDownButton)
        .Method("PayloadUpdate", &U::PayloadUpdate)
        .Method("StartLaunchCountdownTimer", &U::StartLaunchCountdownTimer)
        .Method("BackButton", &U::BackButton)
        .Method("ResetForNextRocket", &U::ResetForNextRocket)
        .Method("UpdateSpaceCenterUI", &U::UpdateSpaceCenterUI);
    // The control room restarts and stops this routine by this name.
    t.Routine("MainTimer", &U::MainTimer);
}

REGISTER_COMPONENT(SpaceCenterUI);
