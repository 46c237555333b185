/*
 * Keeps a last-in, first-out pile of diplomatic letters and passes it on to the screen.
 * NewDiplomaticLetter looks up the sender's header and HUD pair, then adds to three parallel lists
 * and shows the button and flag. SetNextLetterDisplay copies the newest entry to the panel's texts
 * and removes it; DiplomaticLettersUI supplies the widgets and calls it on a click.
 */
#include "rivals/DiplomacyManager.h"

#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "rivals/DiplomaticLettersUI.h"

DiplomacyManager* DiplomacyManager::Instance = nullptr;

namespace {

struct Sender {
    int Faction;
    const char* Header;
};

// Code 9 and those below 3 have no row, so LetterHeader gives null for them and
// NewDiplomaticLetter refuses the letter.
constexpr Sender Senders[] = {
    {3, "Ministry of Foreign Affairs, TUN."},  {4, "Ministry of Foreign Affairs, ALG."},
    {5, "Ministry of Foreign Affairs, NIR."},  {6, "Ministry of Foreign Affairs, CHA."},
    {7, "Ministry of Foreign Affairs, SUD."},  {8, "Ministry of Foreign Affairs, EGY."},
    {10, "Ministry of Foreign Affairs, USA."}, {11, "Ministry of Foreign Affairs, Soviet Union."},
};

void Write(const Ref<Text>& text, const std::string& value) {
    // A text missing from the panel is skipped, so the other one is still filled.
    if (Text* t = text.Get()) t->Value = value;
}

} // namespace

void DiplomacyManager::OnCreate() { Instance = this; }

void DiplomacyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

const char* DiplomacyManager::LetterHeader(int faction) {
    for (const Sender& s : Senders)
        if (s.Faction == faction) return s.Header;
    return nullptr;
}

void DiplomacyManager::NewDiplomaticLetter(int faction, const std::string& text) {
    const char* header = LetterHeader(faction);
    if (!header) {
        Log::Write("DiplomacyManager: refused a letter from faction ", faction, ", which sends no letters");
        return;
    }
    const DiplomaticLettersUI* ui = DiplomaticLettersUI::Instance;
    const ObjectRef button = ui ? DiplomaticLettersUI::ByFaction(ui->DiplomaticLetterButtonsByFaction, faction) : ObjectRef{};
    const ObjectRef flag = ui ? DiplomaticLettersUI::ByFaction(ui->DiplomaticLetterFlagsByFaction, faction) : ObjectRef{};
    // With no HUD instance both refs are empty and the letter is refused here too. This test and
    // the header's stand before the first push_back, so a refusal leaves the lists at equal
    // length.
    if (!button || !flag) {
        // Unreadable: no button would ever take it off the pile.
        Log::Write("DiplomacyManager: refused a letter from faction ", faction, ", which has no letter button and flag");
        return;
    }
    LetterFactions.push_back(faction);
    LetterTexts.push_back(text);
    LetterHeaderTexts.emplace_back(header);
    ActiveLetterButton = button;
    ActiveLetterFlag = flag;
    Show(ActiveLetterButton, true);
    Show(ActiveLetterFlag, true);
}

void DiplomacyManager::SetNextLetterDisplay() {
    const DiplomaticLettersUI* ui = DiplomaticLettersUI::Instance;
    // Calling back() or pop_back() on an empty vector is undefined, so an empty pile has to leave
    // here.
    if (LetterTexts.empty()) {
        Show(ActiveLetterButton, false);
        if (ui) Show(ui->DiplomaticLetterOpenUI, false);
        return;
    }
    if (ui) {
        Write(ui->DiplomaticLetterHeadText, LetterHeaderTexts.back());
        Write(ui->DiplomaticLetterText, LetterTexts.back());
    }
    // Removal follows the copying, since back() must still be this letter while it is written.
    LetterFactions.pop_back();
    LetterHeaderTexts.pop_back();
    LetterTexts.pop_back();
}

void DiplomacyManager::Describe(TypeInfo<DiplomacyManager>& t) {
    using D = DiplomacyManager;
    t.Field("LetterFactions", &D::LetterFactions)
        .Field("LetterHeaderTexts", &D::LetterHeaderTexts)
        .Field("LetterTexts", &D::LetterTexts)
        .Field("ActiveLetterButton", &D::ActiveLetterButton)
        .Field("ActiveLetterFlag", &D::ActiveLetterFlag);
    t.Method("SetNextLetterDisplay", &D::SetNextLetterDisplay);
}

REGISTER_COMPONENT(DiplomacyManager);
