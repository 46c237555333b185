/*
 * Shows a help text and hides it again through a delayed call made by name. Each accepted SetText
 * starts the countdown anew.
 */
#include "frame/HelpUI.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Text.h"

HelpUI* HelpUI::Instance = nullptr;

void HelpUI::OnCreate() { Instance = this; }

void HelpUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HelpUI::SetText(const std::string& text) {
    if (GameManager::Instance && GameManager::Instance->HelpOff) return;
    // Drops the hide still pending from an earlier text, which would otherwise cut this one short.
    CancelInvoke("TextOff");
    if (HelpText) HelpText->Value = text;
    Invoke("TextOff", DisplayTime);
    if (HelpText) HelpText->GetObject().SetActive(true);
}

void HelpUI::TextOff() {
    if (HelpText) HelpText->GetObject().SetActive(false);
}

void HelpUI::Describe(TypeInfo<HelpUI>& t) {
    t.Field("HelpText", &HelpUI::HelpText).Field("DisplayTime", &HelpUI::DisplayTime);
    t.Method("TextOff", &HelpUI::TextOff);
}

REGISTER_COMPONENT(HelpUI);
