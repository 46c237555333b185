/*
 * Passes the panel's button presses to the one live WeldToolControl, which holds the burning flag,
 * the torch model and the flame. The flame is switched here and the welding itself in the torch,
 * so lighting and putting out each need both steps. With no torch in the scene the use button does
 * nothing.
 */
#include "player/WeldingToolUI.h"

#include "platform/Describe.h"
#include "platform/Show.h"
#include "player/WeldToolControl.h"

WeldingToolUI* WeldingToolUI::Instance = nullptr;

void WeldingToolUI::OnCreate() { Instance = this; }

void WeldingToolUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WeldingToolUI::WeldToolUseButtonClick() {
    const WeldToolControl* torch = WeldToolControl::Instance;
    // The torch's own flag is asked, so the button still toggles the right way if other code has
    // started or stopped it.
    if (torch && torch->WeldingTorchOn) WeldToolOff();
    else WeldToolOn();
}

void WeldingToolUI::WeldToolOn() {
    WeldToolControl* torch = WeldToolControl::Instance;
    if (!torch) return;
    if (!Shown(torch->WeldTool)) Show(torch->WeldTool, true);
    Show(torch->WeldParticles, true);
    torch->StartWeldTorch();
}

void WeldingToolUI::WeldToolOff() {
    WeldToolControl* torch = WeldToolControl::Instance;
    if (!torch) return;
    Show(torch->WeldParticles, false);
    torch->StopWeldTorch();
}

void WeldingToolUI::UnEquipTool() {
    Show(WeldTorchUI, false);
    if (WeldToolControl::Instance) Show(WeldToolControl::Instance->WeldTool, false);
}

void WeldingToolUI::Describe(TypeInfo<WeldingToolUI>& t) {
    t.Field("WeldTorchUI", &WeldingToolUI::WeldTorchUI);
    t.Method("WeldToolUseButtonClick", &WeldingToolUI::WeldToolUseButtonClick)
        .Method("WeldToolOn", &WeldingToolUI::WeldToolOn)
        .Method("WeldToolOff", &WeldingToolUI::WeldToolOff)
        .Method("UnEquipTool", &WeldingToolUI::UnEquipTool);
}

REGISTER_COMPONENT(WeldingToolUI);
