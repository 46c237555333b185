/*
 * Fills the agriculture panel from two sources: the ministry's own policy and farm counts, and the
 * production totals of AgricultureManager. Button presses and the one-second routine both end in
 * the same display method, which has the ministry recount its farms before it reads them. Nothing
 * here starts the routine, so the panel refreshes itself only after other code has started
 * MainTimer.
 */
#include "government/MinistryOfAgricultureUI.h"

#include <string>

#include "government/MinistryOfAgriculture.h"
#include "nation/AgricultureManager.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Show.h"
#include "platform/Text.h"

MinistryOfAgricultureUI* MinistryOfAgricultureUI::Instance = nullptr;

namespace {

void Write(const Ref<Text>& text, const std::string& value) {
    // A text line the scene leaves unassigned is skipped, so a panel may lack some of its lines.
    if (text) text->Value = value;
}

std::string Whole(float value) { return NumberFormat::FormatRoundToEven(value, "0"); }

} // namespace

void MinistryOfAgricultureUI::OnCreate() { Instance = this; }

void MinistryOfAgricultureUI::OnDestroy() {
    // Clears the pointer only if it still names this component; a newer panel that has taken
    // Instance keeps it.
    if (Instance == this) Instance = nullptr;
}

Routine MinistryOfAgricultureUI::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        // The loop keeps running while the panel is hidden but skips the update, which also spares
        // the farm recount.
        if (Shown(MinistryOfAgricultureMainUI)) UpdateMinistryOfAgricultureDisplay();
    }
}

void MinistryOfAgricultureUI::UpdateMinistryOfAgricultureDisplay() {
    MinistryOfAgriculture* ministry = MinistryOfAgriculture::Instance;
    if (!ministry) return;
    Write(ExportWheatDisplay, ministry->ExportWheat == 1 ? "Yes" : "No");
    // Must come before the next two lines, which read the counts this call renews.
    ministry->CountIrrigatedFarms();
    Write(IrrigatedFarmsDisplay, std::to_string(ministry->IrrigatedFarms));
    Write(FarmsDWithoutWaterDisplay, std::to_string(ministry->FarmsWithoutWater));
    const AgricultureManager* farming = AgricultureManager::Instance;
    // Without an AgricultureManager the export and farm lines are already written, and the
    // production lines keep their former text.
    if (!farming) return;
    Write(CurrentProductionDisplay, Whole(farming->CurrentProduction));
    Write(ExportedTotalDisplay, Whole(farming->ExportedTotal));
    Write(ProducedTotalDisplay, Whole(farming->ProducedTotal));
    Write(OrchardsDisplay, std::to_string(farming->OrchardFarms.size()));
    Write(OlivesDisplay, Whole(farming->OlivesTotal));
    Write(DatesDisplay, Whole(farming->DatesTotal));
    Write(BananasDisplay, Whole(farming->BananasTotal));
    Write(ChickpeasDisplay, Whole(farming->ChickPeasTotal));
    Write(MintDisplay, Whole(farming->MintTotal));
}

void MinistryOfAgricultureUI::ExportWheatButton() {
    // Any value other than 1 becomes 1, so 0 turns to 1 and 1 back to 0. The update that follows
    // shows the change at once.
    if (MinistryOfAgriculture* ministry = MinistryOfAgriculture::Instance) ministry->ExportWheat = ministry->ExportWheat == 1 ? 0 : 1;
    UpdateMinistryOfAgricultureDisplay();
}

void MinistryOfAgricultureUI::BackButton() {
    Show(MinistryOfAgricultureMainUI, false);
    // Ends the routine altogether instead of leaving it idle, so a later opening has no
    // self-refresh until MainTimer is started again.
    StopRoutine("MainTimer");
}

void MinistryOfAgricultureUI::Describe(TypeInfo<MinistryOfAgricultureUI>& t) {
    using U = MinistryOfAgricultureUI;
    t.Field("MinistryOfAgricultureMainUI", &U::MinistryOfAgricultureMainUI)
        .Field("ExportWheatDisplay", &U::ExportWheatDisplay)
        .Field("IrrigatedFarmsDisplay", &U::IrrigatedFarmsDisplay)
        .Field("FarmsDWithoutWaterDisplay", &U::FarmsDWithoutWaterDisplay)
        .Field("CurrentProductionDisplay", &U::CurrentProductionDisplay)
        .Field("ExportedTotalDisplay", &U::ExportedTotalDisplay)
        .Field("ProducedTotalDisplay", &U::ProducedTotalDisplay)
        .Field("OrchardsDisplay", &U::OrchardsDisplay)
        .Field("OlivesDisplay", &U::OlivesDisplay)
        .Field("DatesDisplay", &U::DatesDisplay)
        .Field("BananasDisplay", &U::BananasDisplay)
        .Field("ChickpeasDisplay", &U::ChickpeasDisplay)
        .Field("MintDisplay", &U::MintDisplay);
    t.Method("UpdateMinistryOfAgricultureDisplay", &U::UpdateMinistryOfAgricultureDisplay)
        .Method("ExportWheatButton", &U::ExportWheatButton)
        .Method("BackButton", &U::BackButton);
    t.Routine("MainTimer", &U::MainTimer);
}

REGISTER_COMPONENT(MinistryOfAgricultureUI);
