/*
 * Shows the picked labourer's figures on a page and keeps them current. Opening the page, and each
 * frame while it is shown, both go through UpdateDisplay, which takes a fresh sheet and writes it
 * into the four texts.
 */
#include "government/SlaveUI.h"

#include "government/LabourerSheet.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"

SlaveUI* SlaveUI::Instance = nullptr;

void SlaveUI::OnCreate() { Instance = this; }

void SlaveUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SlaveUI::OnFrame() {
    // A hidden page costs no sheet and no text writes.
    if (Shown(SlaveUIPanel)) UpdateDisplay();
}

void SlaveUI::UpdateDisplay() { WriteLabourerSheet(PickedLabourerSheet(), SlaveName, EstValueAmount, Loyalty, Energy); }

void SlaveUI::ShowSlaveUI() {
    Show(SlaveUIPanel, true);
    // Filled at once, so the page does not wait for the next frame with the figures of the
    // labourer shown before.
    UpdateDisplay();
}

void SlaveUI::CloseSlaveUI() { Show(SlaveUIPanel, false); }

void SlaveUI::Describe(TypeInfo<SlaveUI>& t) {
    t.Field("SlaveUIPanel", &SlaveUI::SlaveUIPanel)
        .Field("SlaveName", &SlaveUI::SlaveName)
        .Field("EstValueAmount", &SlaveUI::EstValueAmount)
        .Field("Loyalty", &SlaveUI::Loyalty)
        .Field("Energy", &SlaveUI::Energy);
    t.Method("UpdateDisplay", &SlaveUI::UpdateDisplay)
        .Method("ShowSlaveUI", &SlaveUI::ShowSlaveUI)
        .Method("CloseSlaveUI", &SlaveUI::CloseSlaveUI);
}

REGISTER_COMPONENT(SlaveUI);
