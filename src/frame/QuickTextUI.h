#pragma once
#include <string>

#include "platform/Component.h"

class Text;

// The transient message channel over the battle screen: two message lines (the second takes a
// message while the first is shown), a headline and a coloured line. Each line hides itself after
// DisplayTime (the headline two seconds later); texts arrive ready to show.
class QuickTextUI : public Component {
public:
    static QuickTextUI* Instance;

    ObjectRef QuickTextDisplayUI;              // panel of the first line: whether it is shown picks the line
    ObjectRef QuickTextLine2DisplayUI;
    ObjectRef QuickHeadlineTextDisplayUI;
    ObjectRef QuickTextColorDisplayUI;
    Ref<Text> QuickTextDisplay;
    Ref<Text> QuickTextLine2Display;
    Ref<Text> QuickHeadlineTextDisplay;
    Ref<Text> QuickTextColorDisplay;
    float DisplayTime = 2.5f;                  // seconds

    void OnCreate() override;
    void OnDestroy() override;

    void SetText(const std::string& text);
    // The player's messages exist in English (languages 0 and 1) and Russian (2); in the other
    // languages they stay silent. Does nothing without a channel in the scene.
    static void Say(const std::string& english, const std::string& russian);
    void SetHeadlineText(const std::string& text);
    void SetColorText(const std::string& text);
    void TextOff();
    void TextLine2Off();
    void TextHeadlineOff();
    void TextColorOff();

    static void Describe(TypeInfo<QuickTextUI>& t);

private:
    void ShowLine(const ObjectRef& panel, const Ref<Text>& line, const std::string& text, const char* hide, float time);
};
