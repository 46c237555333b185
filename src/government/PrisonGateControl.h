#pragma once
#include "platform/Component.h"

// The prison's gate and its two wings. Opening and closing are left for a button or a scripted
// event to give a meaning; for now they move nothing.
class PrisonGateControl : public Component {
public:
    float HP = 0.f;
    ObjectRef GateL, GateR;

    void OpenGate();
    void CloseGate();

    static void Describe(TypeInfo<PrisonGateControl>& t);
};
