#pragma once
#include "platform/Component.h"

class Text;

// The repeating rifle's name plate and cartridge count on the HUD.
class RepeaterUI : public Component {
public:
    static RepeaterUI* Instance;

    ObjectRef HenryRepeatingRifle;             // the Soviet side's
    ObjectRef SpencerRepeatingRifle;           // the Finnish side's
    Ref<Text> AmmunitionLeft;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SetRifleText();
    void UpdateUI();                           // the count out of the side's full load

    static void Describe(TypeInfo<RepeaterUI>& t);
};
