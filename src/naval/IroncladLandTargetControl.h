#pragma once
#include "platform/Component.h"

class IroncladAI;

// Pulses a warship's land sensor: every 4 or 5 s the shore list is emptied and the sensor is on for
// two physics steps, so the list holds only what the latest pulse found.
class IroncladLandTargetControl : public Component {
public:
    Ref<IroncladAI> RefIroncladAI;
    bool DisableNextFrame = false;                 // the sensor is on and must go off
    int FrameCounter = 0;                          // physics steps it has been on

    void OnStart() override;
    void OnPhysicsStep() override;

    Routine MainTimer();
    void ClearTargets();
    void SearchForLandTargets();

    static void Describe(TypeInfo<IroncladLandTargetControl>& t);
};
