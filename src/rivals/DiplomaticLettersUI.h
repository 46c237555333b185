#pragma once
#include <vector>

#include "platform/Component.h"

class Text;

// The letters' HUD: a button and a flag per sender, indexed by faction code (an entry at every
// code that sends letters), and the panel a letter is read on.
class DiplomaticLettersUI : public Component {
public:
    static DiplomaticLettersUI* Instance;

    std::vector<ObjectRef> DiplomaticLetterButtonsByFaction;
    std::vector<ObjectRef> DiplomaticLetterFlagsByFaction;
    ObjectRef DiplomaticLetterOpenUI;
    Ref<Text> DiplomaticLetterHeadText, DiplomaticLetterText;
    Ref<Text> DiplomaticLettersCountText;      // nothing writes it

    void OnCreate() override;
    void OnDestroy() override;

    // Opens the newest letter, or, with the panel open, closes it and takes the remembered sender's
    // button and flag off the screen.
    void DiplomaticLetterButtonClick();

    // The sender's entry of a list, or none where the list has no entry at that code.
    static ObjectRef ByFaction(const std::vector<ObjectRef>& list, int faction);

    static void Describe(TypeInfo<DiplomaticLettersUI>& t);
};
