/*
 * Displays the world oil price from the bank and the production, stock and network figures from
 * OilManager. The panel only reads these managers and changes nothing in them. Its routine starts
 * with the component and keeps running while the panel is hidden, redrawing once a second when it
 * is shown; MinistryOfOilControl also calls the same update just before opening the panel.
 */
#include "government/MinistryOfOilUI.h"

#include <string>

#include "government/NationalBankManager.h"
#include "nation/OilManager.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Show.h"
#include "platform/Text.h"

MinistryOfOilUI* MinistryOfOilUI::Instance = nullptr;

namespace {

void Write(const Ref<Text>& text, const std::string& value) {
    // An unassigned text reference is simply skipped.
    if (text) text->Value = value;
}

std::string Whole(float value) { return NumberFormat::FormatRoundToEven(value, "0"); }

} // namespace

void MinistryOfOilUI::OnCreate() { Instance = this; }

void MinistryOfOilUI::OnStart() { StartRoutine("MainTimer"); }

void MinistryOfOilUI::OnDestroy() {
    // A later panel may already hold Instance, and then it must stay set.
    if (Instance == this) Instance = nullptr;
}

Routine MinistryOfOilUI::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        if (Shown(MinistryOfOilMainUI)) UpdateOilMinistryDisplayUI();
    }
}

// The lifetime line is the oil the wells have produced, as the network's store counts it.
void MinistryOfOilUI::UpdateOilMinistryDisplayUI() {
    // The price comes from the bank alone, so it is written even when there is no OilManager.
    if (const NationalBankManager* bank = NationalBankManager::Instance)
        Write(GlobalOilPriceUSD, NumberFormat::Format(bank->OilPriceGlobalUSD, "00.00"));
    const OilManager* oil = OilManager::Instance;
    // The remaining lines all read the oil network; without it they keep their previous text.
    if (!oil) return;
    Write(OilProdYear, Whole(oil->OilProducedYearly));
    Write(OilProdLifetime, Whole(oil->OilProducedLifetime));
    Write(OilStored, Whole(oil->OilStoredTotal));
    Write(PipelineLength, Whole(oil->PipelineLength));
    // Adds up the sizes of five lists: 3 wells, 1 rig, 2 pumping stations, no manifolds and 4
    // tanks show as 10.
    Write(Infrastructure, std::to_string(oil->OilWells.size() + oil->OilDrillingRigs.size() + oil->OilPumpingStations.size() +
                                         oil->OilPipelineManifolds.size() + oil->OilTanks.size()));
    Write(ReservesEstimated, Whole(oil->OilReserves));
}

// Hides the panel but leaves the routine alive, so reopening needs no restart.
void MinistryOfOilUI::BackButton() { Show(MinistryOfOilMainUI, false); }

void MinistryOfOilUI::Describe(TypeInfo<MinistryOfOilUI>& t) {
    using U = MinistryOfOilUI;
    t.Field("MinistryOfOilMainUI", &U::MinistryOfOilMainUI)
        .Field("GlobalOilPriceUSD", &U::GlobalOilPriceUSD)
        .Field("OilProdYear", &U::OilProdYear)
        .Field("OilProdLifetime", &U::OilProdLifetime)
        .Field("OilStored", &U::OilStored)
        .Field("PipelineLength", &U::PipelineLength)
        .Field("Infrastructure", &U::Infrastructure)
        .Field("ReservesEstimated", &U::ReservesEstimated);
    t.Method("UpdateOilMinistryDisplayUI", &U::UpdateOilMinistryDisplayUI).Method("BackButton", &U::BackButton);
    t.Routine("MainTimer", &U::MainTimer);
}

REGISTER_COMPONENT(MinistryOfOilUI);
