/*
 * Every button handler passes its own language number and menu scene to one shared helper. The
 * helper updates the running game, stores the choice and then loads the scene.
 */
#include "frame/LanguageMenuControl.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Prefs.h"
#include "platform/World.h"

namespace {

// The choice lasts until the next start of the application, which opens in English again.
void ChooseLanguage(Component& menu, int language, const char* menuScene) {
    // Without a GameManager the choice still reaches the preferences and the menu still opens.
    if (GameManager::Instance) GameManager::Instance->Language = language;
    Prefs::SetInt("Language", language);
    Prefs::SetInt("LanguageSet", 1);
    Prefs::Save();
    menu.GetObject().GetWorld().LoadScene(menuScene);
}

} // namespace

// Number and scene must be changed together: 2, for instance, goes with StartMenuRUS, here and in
// the stored preference.
void LanguageMenuControl::EnglishButtonClick() { ChooseLanguage(*this, 1, "StartMenu"); }
void LanguageMenuControl::RussianButtonClick() { ChooseLanguage(*this, 2, "StartMenuRUS"); }
void LanguageMenuControl::SpanishClick() { ChooseLanguage(*this, 3, "StartMenuESP"); }
void LanguageMenuControl::GermanClick() { ChooseLanguage(*this, 4, "StartMenuGER"); }
void LanguageMenuControl::FinnishButtonClick() { ChooseLanguage(*this, 5, "StartMenuFIN"); }

void LanguageMenuControl::Describe(TypeInfo<LanguageMenuControl>& t) {
    using L = LanguageMenuControl;
    t.Method("EnglishButtonClick", &L::EnglishButtonClick)
        .Method("RussianButtonClick", &L::RussianButtonClick)
        .Method("SpanishClick", &L::SpanishClick)
        .Method("GermanClick", &L::GermanClick)
        .Method("FinnishButtonClick", &L::FinnishButtonClick);
}

REGISTER_COMPONENT(LanguageMenuControl);
