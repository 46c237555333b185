#include "player/WeaponsMenuUI.h"

#include "platform/Describe.h"

WeaponsMenuUI* WeaponsMenuUI::Instance = nullptr;

void WeaponsMenuUI::OnCreate() { Instance = this; }

void WeaponsMenuUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A second opening while it shows neither extends nor repeats it: it closes on the first one's time.
void WeaponsMenuUI::WeaponsMenuOpen() {
    if (!WeaponsMenu || WeaponsMenu->ActiveSelf()) return;
    WeaponsMenu->SetActive(true);
    Invoke("WeaponsMenuClose", 1.75f);
}

void WeaponsMenuUI::WeaponsMenuClose() {
    if (WeaponsMenu && WeaponsMenu->ActiveSelf()) WeaponsMenu->SetActive(false);
}

void WeaponsMenuUI::Describe(TypeInfo<WeaponsMenuUI>& t) {
    t.Field("WeaponsMenu", &WeaponsMenuUI::WeaponsMenu);
    t.Method("WeaponsMenuOpen", &WeaponsMenuUI::WeaponsMenuOpen).Method("WeaponsMenuClose", &WeaponsMenuUI::WeaponsMenuClose);
}

REGISTER_COMPONENT(WeaponsMenuUI);
