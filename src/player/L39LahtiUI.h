#pragma once
#include "platform/Component.h"

class Button;
class Text;

// The anti-tank rifle's operations behind the HUD's near, carry and operate panels: take it up,
// set it up and man it, carry it again, drop it, fire it (one shell every 1.5 s).
class L39LahtiUI : public Component {
public:
    static L39LahtiUI* Instance;

    ObjectRef L39Lahti;                        // the rifle set up or dropped last
    Ref<Button> FireButton;                    // the operate panel's
    Ref<Text> Name;                            // the carry panel's model name

    void OnCreate() override;
    void OnDestroy() override;

    void TakeL39Lahti();
    void PlaceL39Lahti();
    void CarryL39Lahti();
    void DropL39Lahti();
    void FireL39Lahti();
    void ReadyToFire();

    static void Describe(TypeInfo<L39LahtiUI>& t);
};
