/*
 * Puts a text on one of four panels and schedules the method that hides that panel again. The
 * setters choose the panel and the time, and ShowLine does the rest for each of them. Say is the
 * static way in: it picks the wording by the game's language and hands it to SetText, which
 * chooses between the two message lines.
 */
#include "frame/QuickTextUI.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Text.h"

QuickTextUI* QuickTextUI::Instance = nullptr;

void QuickTextUI::OnCreate() { Instance = this; }

void QuickTextUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void QuickTextUI::ShowLine(const ObjectRef& panel, const Ref<Text>& line, const std::string& text, const char* hide,
                           float time) {
    // The hide call still pending from an earlier text would cut the new one short. With 2.5
    // seconds per text, a second one arriving at 2 s would vanish at 2.5 s; after the cancel it
    // stays until 4.5 s.
    CancelInvoke(hide);
    if (line) line->Value = text;
    Invoke(hide, time);
    if (panel) panel->SetActive(true);
}

// Only the first line's own flag decides: the second line's state is never asked, and there is no
// queue, so a message arriving while both show replaces the second.
void QuickTextUI::Say(const std::string& english, const std::string& russian) {
    const GameManager* gm = GameManager::Instance;
    // The game manager supplies the language and the instance supplies the panels, so both must
    // exist.
    if (!gm || !Instance) return;
    if (gm->Language < 2) Instance->SetText(english);
    else if (gm->Language == 2) Instance->SetText(russian);
}

void QuickTextUI::SetText(const std::string& text) {
    // With the default time, messages at 0, 1 and 2 s go like this: the first takes line one until
    // 2.5 s, the second takes line two until 3.5 s, and the third replaces the second and stays
    // until 4.5 s.
    if (QuickTextDisplayUI && QuickTextDisplayUI->ActiveSelf())
        ShowLine(QuickTextLine2DisplayUI, QuickTextLine2Display, text, "TextLine2Off", DisplayTime);
    else
        ShowLine(QuickTextDisplayUI, QuickTextDisplay, text, "TextOff", DisplayTime);
}

void QuickTextUI::SetHeadlineText(const std::string& text) {
    // The default DisplayTime of 2.5 gives a headline 4.5 seconds.
    ShowLine(QuickHeadlineTextDisplayUI, QuickHeadlineTextDisplay, text, "TextHeadlineOff", DisplayTime + 2.f);
}

void QuickTextUI::SetColorText(const std::string& text) {
    ShowLine(QuickTextColorDisplayUI, QuickTextColorDisplay, text, "TextColorOff", DisplayTime);
}

void QuickTextUI::TextOff() {
    if (QuickTextDisplayUI) QuickTextDisplayUI->SetActive(false);
}

void QuickTextUI::TextLine2Off() {
    if (QuickTextLine2DisplayUI) QuickTextLine2DisplayUI->SetActive(false);
}

void QuickTextUI::TextHeadlineOff() {
    if (QuickHeadlineTextDisplayUI) QuickHeadlineTextDisplayUI->SetActive(false);
}

void QuickTextUI::TextColorOff() {
    if (QuickTextColorDisplayUI) QuickTextColorDisplayUI->SetActive(false);
}

void QuickTextUI::Describe(TypeInfo<QuickTextUI>& t) {
    t.Field("QuickTextDisplayUI", &QuickTextUI::QuickTextDisplayUI)
        .Field("QuickTextLine2DisplayUI", &QuickTextUI::QuickTextLine2DisplayUI)
        .Field("QuickHeadlineTextDisplayUI", &QuickTextUI::QuickHeadlineTextDisplayUI)
        .Field("QuickTextColorDisplayUI", &QuickTextUI::QuickTextColorDisplayUI)
        .Field("QuickTextDisplay", &QuickTextUI::QuickTextDisplay)
        .Field("QuickTextLine2Display", &QuickTextUI::QuickTextLine2Display)
        .Field("QuickHeadlineTextDisplay", &QuickTextUI::QuickHeadlineTextDisplay)
        .Field("QuickTextColorDisplay", &QuickTextUI::QuickTextColorDisplay)
        .Field("DisplayTime", &QuickTextUI::DisplayTime);
    // These strings match the hide names handed to ShowLine, so rename them together.
    t.Method("TextOff", &QuickTextUI::TextOff)
        .Method("TextLine2Off", &QuickTextUI::TextLine2Off)
        .Method("TextHeadlineOff", &QuickTextUI::TextHeadlineOff)
        .Method("TextColorOff", &QuickTextUI::TextColorOff);
}

REGISTER_COMPONENT(QuickTextUI);
