#pragma once
#include "platform/Component.h"

class SoldierMotor;

// A tap on a person while the player is within 20 m (while the distance switch shows the body's
// touch object): it hands the person to his body's passport check, counts the tap for the help
// tips and closes the passport panels 10 s later. It sits beside the body, whose own capsule takes the tap, so that no collider of its
// own stands in the way of bullets. What the tap means is the body's.
class SoldierTouch : public Component {
public:
    Ref<SoldierMotor> RefSoldierMotor;

    void OnTouch() override;

    static void Describe(TypeInfo<SoldierTouch>& t);
};
