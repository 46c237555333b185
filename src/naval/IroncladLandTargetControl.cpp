/*
 * Empties the AI's list of shore targets and switches its land sensor on at timed intervals, while
 * the physics step switches the sensor off again. DisableNextFrame and FrameCounter carry the
 * pulse from the timer to the physics step.
 */
#include "naval/IroncladLandTargetControl.h"

#include "naval/IroncladAI.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Show.h"

void IroncladLandTargetControl::OnStart() { StartRoutine("MainTimer"); }

Routine IroncladLandTargetControl::MainTimer() {
    co_await Wait(static_cast<float>(Random::RangeInclusive(4, 5)));
    for (;;) {
        // Emptied before the sensor goes on, or the finds of the new pulse could be wiped with the
        // old.
        ClearTargets();
        SearchForLandTargets();
        co_await Wait(static_cast<float>(Random::RangeInclusive(4, 5)));
    }
}

void IroncladLandTargetControl::ClearTargets() {
    if (RefIroncladAI) RefIroncladAI->EnemySoldiersNear.clear();
}

void IroncladLandTargetControl::SearchForLandTargets() {
    if (RefIroncladAI) Show(RefIroncladAI->LandTargetDetect, true);
    DisableNextFrame = true;
}

void IroncladLandTargetControl::OnPhysicsStep() {
    if (!DisableNextFrame) return;
    // The first step makes the counter 1 and leaves; the second makes it 2 and ends the pulse.
    if (++FrameCounter < 2) return;
    if (RefIroncladAI) Show(RefIroncladAI->LandTargetDetect, false);
    DisableNextFrame = false;
    FrameCounter = 0;
}

void IroncladLandTargetControl::Describe(TypeInfo<IroncladLandTargetControl>& t) {
    using C = IroncladLandTargetControl;
    t.Field("RefIroncladAI", &C::RefIroncladAI).Field("DisableNextFrame", &C::DisableNextFrame).Field("FrameCounter", &C::FrameCounter);
    t.Method("ClearTargets", &C::ClearTargets).Method("SearchForLandTargets", &C::SearchForLandTargets);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(IroncladLandTargetControl);
