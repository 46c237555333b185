/*
 * Handles the click on a letter button and finds a sender's widgets by faction code. The panel's
 * own visibility decides what a click does: if hidden, DiplomacyManager is asked for the newest
 * letter and the panel opens; if shown, it closes.
 */
#include "rivals/DiplomaticLettersUI.h"

#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "rivals/DiplomacyManager.h"

DiplomaticLettersUI* DiplomaticLettersUI::Instance = nullptr;

void DiplomaticLettersUI::OnCreate() { Instance = this; }

void DiplomaticLettersUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

ObjectRef DiplomaticLettersUI::ByFaction(const std::vector<ObjectRef>& list, int faction) {
    // Codes index the list directly, so serving code 11 takes at least 12 entries. A negative code
    // must be turned away before the cast to size_t makes it huge. An entry within range can
    // itself be empty.
    if (faction < 0 || faction >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(faction)];
}

// Before any letter came nothing is remembered, and only what exists is hidden.
void DiplomaticLettersUI::DiplomaticLetterButtonClick() {
    DiplomacyManager* letters = DiplomacyManager::Instance;
    if (!letters) return;
    if (Shown(DiplomaticLetterOpenUI)) {
        Show(DiplomaticLetterOpenUI, false);
        // Closing leaves the pile alone: the letter came off it when it was opened.
        Show(letters->ActiveLetterButton, false);
        Show(letters->ActiveLetterFlag, false);
        return;
    }
    letters->SetNextLetterDisplay();
    Show(DiplomaticLetterOpenUI, true);
}

void DiplomaticLettersUI::Describe(TypeInfo<DiplomaticLettersUI>& t) {
    using U = DiplomaticLettersUI;
    t.Field("DiplomaticLetterButtonsByFaction", &U::DiplomaticLetterButtonsByFaction)
        .Field("DiplomaticLetterFlagsByFaction", &U::DiplomaticLetterFlagsByFaction)
        .Field("DiplomaticLetterOpenUI", &U::DiplomaticLetterOpenUI)
        .Field("DiplomaticLetterHeadText", &U::DiplomaticLetterHeadText)
        .Field("DiplomaticLetterText", &U::DiplomaticLetterText)
        .Field("DiplomaticLettersCountText", &U::DiplomaticLettersCountText);
    t.Method("DiplomaticLetterButtonClick", &U::DiplomaticLetterButtonClick);
}

REGISTER_COMPONENT(DiplomaticLettersUI);
