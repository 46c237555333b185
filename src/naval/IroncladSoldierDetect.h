#pragma once
#include "platform/Component.h"

class Collider;
class IroncladAI;
class IroncladControl;

// On a warship's land sensor: the living enemy soldiers it touches join the AI's shore list.
class IroncladSoldierDetect : public Component {
public:
    Ref<IroncladControl> RefIroncladControl;
    Ref<IroncladAI> RefIroncladAI;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<IroncladSoldierDetect>& t);
};
