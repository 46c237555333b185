#pragma once
#include "platform/Component.h"

class L39LahtiControl;

// Lays a manned anti-tank rifle by the right stick: traverse freely, the muzzle within about 10
// degrees of level.
class L39LahtiMotor : public Component {
public:
    Ref<L39LahtiControl> RefL39LahtiControl;

    void OnFrame() override;

    static void Describe(TypeInfo<L39LahtiMotor>& t);
};
