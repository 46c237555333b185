#pragma once
#include <string>

#include "platform/Component.h"

class Text;

// The help line: tips shown for DisplayTime, unless the game has help switched off.
class HelpUI : public Component {
public:
    static HelpUI* Instance;

    Ref<Text> HelpText;                        // its object is shown and hidden
    float DisplayTime = 6.f;                   // seconds

    void OnCreate() override;
    void OnDestroy() override;

    void SetText(const std::string& text);
    void TextOff();

    static void Describe(TypeInfo<HelpUI>& t);
};
