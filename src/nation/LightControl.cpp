/*
 * Compares every 16 s whether LightObject is active with what the hour and the power call for, and
 * switches on a difference. That active state is the only memory kept, and the bulbs change only
 * when it does. With no TimeManager it counts as day, with no ElectricityManager as powered.
 */
#include "nation/LightControl.h"

#include "frame/TimeManager.h"
#include "nation/ElectricityManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"

void LightControl::OnEnable() { RestartRoutine("MainTimer"); }

Routine LightControl::MainTimer() {
    for (;;) {
        co_await Wait(16.f);
        CheckTime();
    }
}

void LightControl::CheckTime() {
    if (!LightObject) return;
    const bool night = TimeManager::Instance && TimeManager::Instance->Night;
    const bool outage = ElectricityManager::Instance && ElectricityManager::Instance->PowerOutage;
    const bool on = LightObject->ActiveSelf();
    if (night && on) {
        if (outage) Show(LightObject, false);
    } else if (night) {
        // A dark light stays dark until a check finds the power back.
        if (outage) return;
        Show(LightObject, true);
        Show(LightBulbObject, true);
        Show(LightBulbOffObject, false);
    } else if (on) {
        Show(LightObject, false);
        Show(LightBulbObject, false);
        Show(LightBulbOffObject, true);
    }
}

void LightControl::Describe(TypeInfo<LightControl>& t) {
    using L = LightControl;
    t.Field("LightObject", &L::LightObject).Field("LightBulbObject", &L::LightBulbObject)
        .Field("LightBulbOffObject", &L::LightBulbOffObject);
    t.Method("CheckTime", &L::CheckTime);
    t.Routine("MainTimer", &L::MainTimer);
}

REGISTER_COMPONENT(LightControl);
