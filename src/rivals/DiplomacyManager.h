#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

// The pile of unread letters from foreign ministries, newest last: the three lists run in step,
// entry i of each belonging to letter i. Each letter shows its sender's button and flag on the HUD
// (DiplomaticLettersUI); the last shown pair is remembered for closing.
class DiplomacyManager : public Component {
public:
    static DiplomacyManager* Instance;

    std::vector<int> LetterFactions;           // the sender's faction code
    std::vector<std::string> LetterHeaderTexts;
    std::vector<std::string> LetterTexts;
    ObjectRef ActiveLetterButton, ActiveLetterFlag;

    void OnCreate() override;
    void OnDestroy() override;

    // A letter from a code without a header, or without a button and flag on the HUD, is refused
    // whole: the lists stay in step.
    void NewDiplomaticLetter(int faction, const std::string& text);
    // The newest letter onto the open panel and off the pile; with none, the remembered button and
    // the panel go.
    void SetNextLetterDisplay();

    // The header of a sender's letters, or none for a code that sends none.
    static const char* LetterHeader(int faction);

    static void Describe(TypeInfo<DiplomacyManager>& t);
};
