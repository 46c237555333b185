#pragma once
#include "platform/Component.h"

class MortarControl;

// The player's laying of a mortar he operates, each physics step: the left stick's sideways push
// turns the mortar 10 degrees a second at full push, its forward push raises or lowers the barrel
// as fast, between its stops.
class MortarAimMotor : public Component {
public:
    Ref<MortarControl> RefMortarControl;

    void OnPhysicsStep() override;

    static void Describe(TypeInfo<MortarAimMotor>& t);
};
