/*
 * Runs once at the first scene: it requests the main menu, sets the language in memory and in the
 * preferences, and restores the stored volume.
 */
#include "frame/SplashScreenControl.h"

#include "frame/GameManager.h"
#include "platform/AudioListener.h"
#include "platform/Describe.h"
#include "platform/Prefs.h"
#include "platform/World.h"

SplashScreenControl* SplashScreenControl::Instance = nullptr;

void SplashScreenControl::OnCreate() { Instance = this; }

// The language chosen last time is not kept: every run opens in English.
void SplashScreenControl::OnStart() {
    GetObject().GetWorld().LoadScene("StartMenu");
    if (GameManager::Instance) GameManager::Instance->Language = 1;
    Prefs::SetInt("Language", 1);
    Prefs::SetInt("LanguageSet", 1);
    // The separate flag tells a stored volume of 0 from no stored volume at all, so a user who
    // muted the game gets silence back.
    if (Prefs::GetInt("AudioListenerVolumeSet") == 1) AudioListener::SetVolume(Prefs::GetFloat("AudioListenerVolume"));
}

void SplashScreenControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SplashScreenControl::Describe(TypeInfo<SplashScreenControl>&) {}

REGISTER_COMPONENT(SplashScreenControl);
