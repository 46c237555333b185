#pragma once
#include "platform/Component.h"

// The language menu's buttons: each sets the game's language, remembers it and opens the main menu
// in that language.
class LanguageMenuControl : public Component {
public:
    void EnglishButtonClick();
    void RussianButtonClick();
    void SpanishClick();
    void GermanClick();
    void FinnishButtonClick();

    static void Describe(TypeInfo<LanguageMenuControl>& t);
};
