#pragma once
#include "platform/Component.h"

class Button;
class Text;

// The field radio's panels: the near panel that offers the set, the operate panel with the tuning,
// the display and the transmit button, and the four panels that transmitting opens on the
// headquarters', the sector bases', the field command's and the artillery's channels. Its handlers
// call the barrage on a stronghold chosen on the map, the artillery's modes and code red.
class RadioUI : public Component {
public:
    static RadioUI* Instance;

    ObjectRef NearRadioUI, OperateRadioUI;
    ObjectRef TransmitHQRequestUI, TransmitSectorBasesUI, TransmitSectorFieldCommandUI, TransmitSectorArtilleryUI;
    Ref<Button> TransmitButton;
    Ref<Text> FrequencyText, VoltageText, ChannelNameText;
    ObjectRef FastFireButton, SaveAmmoButton;

    void OnCreate() override;
    void OnDestroy() override;

    void UpdateDisplay();
    void UseRadioButtonClick();
    void FrequencyDownButtonClick();
    void FrequencyUpButtonClick();
    void TransmitOrderButtonClick();
    void Barrage();
    void SaveAmmo();
    void FastFire();
    void CodeRed();

    static void Describe(TypeInfo<RadioUI>& t);

private:
    void TuningSound();
};
