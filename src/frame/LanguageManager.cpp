/*
 * Makes the font holder reachable through a static pointer while the component lives.
 */
#include "frame/LanguageManager.h"

#include "platform/Describe.h"

LanguageManager* LanguageManager::Instance = nullptr;

void LanguageManager::OnCreate() { Instance = this; }

void LanguageManager::OnDestroy() {
    // Keeps the pointer if another instance took it over.
    if (Instance == this) Instance = nullptr;
}

void LanguageManager::Describe(TypeInfo<LanguageManager>& t) {
    t.Field("RussianCyricllicCourrierNew", &LanguageManager::RussianCyricllicCourrierNew);
}

REGISTER_COMPONENT(LanguageManager);
