#pragma once
#include "platform/Component.h"

class Text;

// The automatic weapons' panel: four sub-panels (submachine gun, light machine gun, second
// submachine gun, machine gun), each with an aim button, a reload button and a cartridge counter.
// While fire is held it fires one pooled bullet every 0.2 s through the long arm's fire control
// from the magazine of the first sub-panel shown; an empty magazine shows its reload button and
// fires nothing. A reload refills all four magazines after 6 s. Which sub-panel shows is the HUD's.
class SuomiKP31UI : public Component {
public:
    static SuomiKP31UI* Instance;

    ObjectRef SuomiKP31MainUI, MG42MainUI, PPSH41MainUI, DP27MainUI;
    ObjectRef AimSMGButton, AimMGButton, AimMG42Button, AimPPSH41Button;
    ObjectRef ReloadSMGButton, ReloadMGButton, ReloadMG42Button, ReloadPPSH41Button;
    Ref<Text> AmmoSMG, AmmoMG, AmmoMG42, AmmoPPSH41;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void FireButtonDown();
    void FireButtonUp();
    void FireBurst();                          // a 1 s burst
    void EndBurst();
    void Reload();
    void ReloadCompleted();
    void AimButtonClick();                     // toggles the aim

    Routine MainTimer();

    static void Describe(TypeInfo<SuomiKP31UI>& t);

    struct SubPanel;

private:
    void WriteCounters();
    // One shot from the first sub-panel shown, or its reload button when its magazine is empty.
    void FireOnce();
};
