/*
 * Toggles the report panel from a single button: a press while it is closed has IntelManager fill
 * in the next report, and a press while it is open closes it.
 */
#include "government/IntelUI.h"

#include "government/IntelManager.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"

IntelUI* IntelUI::Instance = nullptr;

void IntelUI::OnCreate() { Instance = this; }

void IntelUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void IntelUI::IntelReportButtonClick() {
    IntelManager* inbox = IntelManager::Instance;
    if (!Shown(IntelOpenUI)) {
        if (inbox) inbox->SetNextIntelDisplay();
        Show(IntelOpenUI, true);
        return;
    }
    Show(IntelOpenUI, false);
    // The last report leaves the list when it is displayed, so the button survives until that
    // report's panel is closed. It stays as long as others wait.
    if (!inbox || inbox->IntelTexts.empty()) Show(IntelButton, false);
}

void IntelUI::Describe(TypeInfo<IntelUI>& t) {
    t.Field("IntelButton", &IntelUI::IntelButton)
        .Field("IntelReportsCountText", &IntelUI::IntelReportsCountText)
        .Field("IntelOpenUI", &IntelUI::IntelOpenUI)
        .Field("IntelHeaderText", &IntelUI::IntelHeaderText)
        .Field("IntelText", &IntelUI::IntelText);
    t.Method("IntelReportButtonClick", &IntelUI::IntelReportButtonClick);
}

REGISTER_COMPONENT(IntelUI);
