/*
 * Fills the installation panel from the installation that InfrastructureManager holds as active.
 * UpdateInfrastructurePanelUI writes the name and button label, then lets CheckStatus decide which
 * of the two status texts is shown. It does not refresh itself, so it has to be called again after
 * the active installation or its connection changes.
 */
#include "nation/InfrastructureUI.h"

#include "nation/Infrastructure.h"
#include "nation/InfrastructureManager.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/Text.h"

InfrastructureUI* InfrastructureUI::Instance = nullptr;

namespace {

void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

void ShowText(const Ref<Text>& text, bool shown) {
    if (text) text->GetObject().SetActive(shown);
}

} // namespace

void InfrastructureUI::OnCreate() { Instance = this; }

void InfrastructureUI::OnDestroy() {
    // If a second panel has taken over Instance before this one goes, the pointer must stay with
    // the second.
    if (Instance == this) Instance = nullptr;
}

void InfrastructureUI::UpdateInfrastructurePanelUI() {
    const InfrastructureManager* manager = InfrastructureManager::Instance;
    const Infrastructure* active = manager ? manager->ActiveInfrastructure.Get() : nullptr;
    // With no manager or no active installation the panel keeps its last texts.
    if (!active) return;
    Write(InfrastructureName, active->Name);
    Write(InfrastructureCTRLButtonDisplay, active->InfrastructureCTRLButtonDisplay);
    if (!active->CheckStatus()) {
        ShowText(ConnectedTextDisplay, false);
        Show(UnconnectedTextDisplay, true);
        return;
    }
    // The message is written before its text is shown, so an earlier installation's message does
    // not appear.
    Write(ConnectedTextDisplay, active->ConnectedMsgDisplay);
    ShowText(ConnectedTextDisplay, true);
    Show(UnconnectedTextDisplay, false);
    // A half goes to the even neighbour, as the treasury rounds its figures.
    if (active->DisplayValue) Write(ValueDisplay, NumberFormat::FormatRoundToEven(active->Value, "0"));
}

void InfrastructureUI::Describe(TypeInfo<InfrastructureUI>& t) {
    using U = InfrastructureUI;
    t.Field("InfrastructurePanelUI", &U::InfrastructurePanelUI)
        .Field("InfrastructureCTRLButtonDisplay", &U::InfrastructureCTRLButtonDisplay)
        .Field("InfrastructureName", &U::InfrastructureName)
        .Field("ValueDisplay", &U::ValueDisplay)
        .Field("ConnectedTextDisplay", &U::ConnectedTextDisplay)
        .Field("UnconnectedTextDisplay", &U::UnconnectedTextDisplay);
    t.Method("UpdateInfrastructurePanelUI", &U::UpdateInfrastructurePanelUI);
}

REGISTER_COMPONENT(InfrastructureUI);
