#pragma once
#include "platform/Component.h"

class Collider;
class IroncladAI;
class IroncladControl;

// A warship's ship sensor. Under the AI it hands enemy ships to IroncladAI; while the player steers
// the ship it gathers the ships of his side near his flagship for the fleet commands.
class IroncladDetect : public Component {
public:
    Ref<IroncladControl> RefIroncladControl;
    Ref<IroncladAI> RefIroncladAI;
    Ref<IroncladControl> TargetIroncladControl;    // the last ship that entered and passed the tag test

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<IroncladDetect>& t);
};
