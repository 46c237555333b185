#pragma once
#include "platform/Component.h"

class MortarControl;
class Text;

// The readouts of the mortar panel while the player operates a mortar: the barrel's elevation and
// the mortar's heading, in whole degrees. It also orders the squad onto the mortar.
class MortarUI : public Component {
public:
    static MortarUI* Instance;

    Ref<Text> Elevation, Direction;
    Ref<MortarControl> RefMortarControl;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    // Takes the artillery manager's active mortar as the panel's.
    void UpdateUI();
    void SoldiersManMortar();

    static void Describe(TypeInfo<MortarUI>& t);
};
