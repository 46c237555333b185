/*
 * Runs the fire, reload and aim buttons of four automatic weapons from one table, SubPanels, which
 * ties each panel to its buttons, counter and magazine. FireButtonDown starts MainTimer, which
 * calls FireOnce at each tick until FireButtonUp stops it; FireBurst is the same pair with a timed
 * release. The magazines live in MusketToolControl, which also fires the bullet, so the counters
 * here are only copies and are rewritten after each change. Reload works in two steps, with
 * ReloadCompleted filling the magazines.
 */
#include "player/SuomiKP31UI.h"

#include <algorithm>
#include <string>

#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "platform/Animator.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/MusketToolControl.h"
#include "player/PlayerMotor.h"

SuomiKP31UI* SuomiKP31UI::Instance = nullptr;

// A sub-panel with its buttons, counter and the magazine it fires from.
struct SuomiKP31UI::SubPanel {
    // Pointers to members keep the table constant and free of any instance: this->*p.Panel picks
    // the object on this panel, gun->*p.Magazine the count in the long arm's control.
    ObjectRef SuomiKP31UI::*Panel;
    ObjectRef SuomiKP31UI::*Aim;
    ObjectRef SuomiKP31UI::*Reload;
    Ref<Text> SuomiKP31UI::*Counter;
    int MusketToolControl::*Magazine;
    int MusketToolControl::*Capacity;
    // Cartridges taken from the magazine for each bullet fired. The MG42 takes 2, so a magazine of
    // 5 goes 3, 1, 0 and gives three bullets.
    int PerShot;
};

namespace {

using Panel = SuomiKP31UI::SubPanel;

// Must stay above 0 and below the 0.2 s between shots: the burst ends at 1.01 s, after the fifth
// shot at 1.0 s and before a sixth at 1.2 s.
constexpr float BurstEndMargin = 0.01f;        // seconds

// The order in which a shot looks for the sub-panel shown.
constexpr SuomiKP31UI::SubPanel SubPanels[] = {
    {&SuomiKP31UI::SuomiKP31MainUI, &SuomiKP31UI::AimSMGButton, &SuomiKP31UI::ReloadSMGButton, &SuomiKP31UI::AmmoSMG,
     &MusketToolControl::AmmoInMagazineSMG, &MusketToolControl::MagazineCapacitySMG, 1},
    {&SuomiKP31UI::DP27MainUI, &SuomiKP31UI::AimMGButton, &SuomiKP31UI::ReloadMGButton, &SuomiKP31UI::AmmoMG,
     &MusketToolControl::AmmoInMagazineMG, &MusketToolControl::MagazineCapacityMG, 1},
    {&SuomiKP31UI::PPSH41MainUI, &SuomiKP31UI::AimPPSH41Button, &SuomiKP31UI::ReloadPPSH41Button, &SuomiKP31UI::AmmoPPSH41,
     &MusketToolControl::AmmoInMagazinePPSH41, &MusketToolControl::MagazineCapacityPPSH41, 1},
    {&SuomiKP31UI::MG42MainUI, &SuomiKP31UI::AimMG42Button, &SuomiKP31UI::ReloadMG42Button, &SuomiKP31UI::AmmoMG42,
     &MusketToolControl::AmmoInMagazineMG42, &MusketToolControl::MagazineCapacityMG42, 2},
};

void SetBool(const Ref<Animator>& animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void Hipfire(bool on) {
    if (MusketToolControl::Instance) SetBool(MusketToolControl::Instance->MusketAnimator, "Hipfire", on);
}

} // namespace

void SuomiKP31UI::OnCreate() { Instance = this; }

// The counters show the magazines as the long arm's control loaded them (it starts before the HUD).
void SuomiKP31UI::OnStart() { WriteCounters(); }

void SuomiKP31UI::WriteCounters() {
    const MusketToolControl* gun = MusketToolControl::Instance;
    // Without the long arm's control the counters keep the text they have.
    if (!gun) return;
    for (const Panel& p : SubPanels)
        if (const Ref<Text>& counter = this->*p.Counter) counter->Value = std::to_string(gun->*p.Magazine);
}

void SuomiKP31UI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Aiming after the press keeps the hip-fire pose until the release.
void SuomiKP31UI::FireButtonDown() {
    if (!PlayerMotor::Instance || !PlayerMotor::Instance->Aiming) Hipfire(true);
    // The timer waits before it fires, so the first shot comes 0.2 s after the press, and a
    // shorter tap fires nothing.
    StartRoutine("MainTimer");
}

void SuomiKP31UI::FireButtonUp() {
    StopRoutine("MainTimer");
    Hipfire(false);
}

// The burst's fifth shot falls due on the same tick as its end; the end waits for it.
void SuomiKP31UI::FireBurst() {
    FireButtonDown();
    Invoke("EndBurst", 1.f + BurstEndMargin);
}

// Ends the burst just as a release does: the timer stops and the hip-fire pose drops.
void SuomiKP31UI::EndBurst() { FireButtonUp(); }

Routine SuomiKP31UI::MainTimer() {
    for (;;) {
        co_await Wait(0.2f);
        FireOnce();
    }
}

void SuomiKP31UI::FireOnce() {
    MusketToolControl* gun = MusketToolControl::Instance;
    if (!gun) return;
    for (const Panel& p : SubPanels) {
        // Hidden panels are passed over, and the return below ends the search at the first one
        // shown. If two were shown, the earlier in SubPanels would fire; if none, the tick does
        // nothing.
        if (!Shown(this->*p.Panel)) continue;
        // A reference, so the subtraction below changes the magazine in MusketToolControl itself.
        int& magazine = gun->*p.Magazine;
        if (magazine >= 1) {
            gun->FireMusket();
            // One cartridge is enough to fire even where a shot takes two, so the count is held at
            // 0 instead of going to -1.
            magazine = std::max(0, magazine - p.PerShot);
            if (const Ref<Text>& counter = this->*p.Counter) counter->Value = std::to_string(magazine);
        } else {
            // The timer keeps running on an empty magazine, so this repeats at each tick until the
            // button is released.
            Show(this->*p.Reload, true);
            Show(this->*p.Aim, false);
        }
        return;
    }
}

// Whichever sub-panel started it, every magazine is refilled at once.
void SuomiKP31UI::Reload() {
    // The cartridges arrive only when this call falls due; until then the magazines and counters
    // stay as they are.
    Invoke("ReloadCompleted", 6.f);
    for (const Panel& p : SubPanels) Show(this->*p.Reload, false);
    if (SoundSources2D::Instance && SoundClips::Instance)
        SoundSources2D::Instance->PlaySound(SoundClips::Instance->DP27ReloadMag, 1.f, 1.f);
}

void SuomiKP31UI::ReloadCompleted() {
    MusketToolControl* gun = MusketToolControl::Instance;
    for (const Panel& p : SubPanels) {
        if (gun) gun->*p.Magazine = gun->*p.Capacity;
        // Brings back the aim button that an empty magazine hid in FireOnce, even when there is no
        // gun to refill.
        Show(this->*p.Aim, true);
    }
    WriteCounters();
}

void SuomiKP31UI::AimButtonClick() {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    // The new state is worked out once, before AimModeOn or AimModeOff runs, and both flags are
    // written from it at the end, so they agree whatever those calls do to them.
    const bool aim = !motor->Aiming;
    if (aim) motor->AimModeOn();
    else motor->AimModeOff();
    // The field of view narrows to 40 while aiming, which enlarges the target, and goes back to 60
    // afterwards.
    const float view = aim ? 40.f : 60.f;
    SetBool(motor->HeadAnimator, "Aim", aim);
    if (MusketToolControl::Instance) SetBool(MusketToolControl::Instance->MusketAnimator, "Aiming", aim);
    motor->SetFieldOfView(view);
    motor->Aiming = aim;
    motor->AimMode = aim;
}

void SuomiKP31UI::Describe(TypeInfo<SuomiKP31UI>& t) {
    t.Field("SuomiKP31MainUI", &SuomiKP31UI::SuomiKP31MainUI)
        .Field("MG42MainUI", &SuomiKP31UI::MG42MainUI)
        .Field("PPSH41MainUI", &SuomiKP31UI::PPSH41MainUI)
        .Field("DP27MainUI", &SuomiKP31UI::DP27MainUI)
        .Field("AimSMGButton", &SuomiKP31UI::AimSMGButton)
        .Field("AimMGButton", &SuomiKP31UI::AimMGButton)
        .Field("AimMG42Button", &SuomiKP31UI::AimMG42Button)
        .Field("AimPPSH41Button", &SuomiKP31UI::AimPPSH41Button)
        .Field("ReloadSMGButton", &SuomiKP31UI::ReloadSMGButton)
        .Field("ReloadMGButton", &SuomiKP31UI::ReloadMGButton)
        .Field("ReloadMG42Button", &SuomiKP31UI::ReloadMG42Button)
        .Field("ReloadPPSH41Button", &SuomiKP31UI::ReloadPPSH41Button)
        .Field("AmmoSMG", &SuomiKP31UI::AmmoSMG)
        .Field("AmmoMG", &SuomiKP31UI::AmmoMG)
        .Field("AmmoMG42", &SuomiKP31UI::AmmoMG42)
        .Field("AmmoPPSH41", &SuomiKP31UI::AmmoPPSH41);
    t.Method("FireButtonDown", &SuomiKP31UI::FireButtonDown)
        .Method("FireButtonUp", &SuomiKP31UI::FireButtonUp)
        .Method("FireBurst", &SuomiKP31UI::FireBurst)
        .Method("EndBurst", &SuomiKP31UI::EndBurst)
        .Method("Reload", &SuomiKP31UI::Reload)
        .Method("ReloadCompleted", &SuomiKP31UI::ReloadCompleted)
        .Method("AimButtonClick", &SuomiKP31UI::AimButtonClick)
        .Routine("MainTimer", &SuomiKP31UI::MainTimer);
}

REGISTER_COMPONENT(SuomiKP31UI);
