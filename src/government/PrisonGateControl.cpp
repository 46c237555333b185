/*
 * Registers the gate component and exposes HP, both wings and the open and close calls by name;
 * the two calls have empty bodies.
 */
#include "government/PrisonGateControl.h"

#include "platform/Describe.h"

void PrisonGateControl::OpenGate() {}

void PrisonGateControl::CloseGate() {}

void PrisonGateControl::Describe(TypeInfo<PrisonGateControl>& t) {
    t.Field("HP", &PrisonGateControl::HP).Field("GateL", &PrisonGateControl::GateL).Field("GateR", &PrisonGateControl::GateR);
    t.Method("OpenGate", &PrisonGateControl::OpenGate).Method("CloseGate", &PrisonGateControl::CloseGate);
}

REGISTER_COMPONENT(PrisonGateControl);
