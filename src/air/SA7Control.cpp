#include "air/SA7Control.h"

#include "frame/GameMainUI.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"

namespace {

constexpr float CheckEvery = 0.5f;
constexpr float SensorWindow = 0.1f;

// The lock shows the HUD's missile fire button; the tool menu's launcher button is another.
void ShowFireButton(bool shown) {
    if (GameMainUI::Instance) Show(GameMainUI::Instance->SA7FireButton, shown);
}

} // namespace

// Put away, the launcher keeps its last lock until the first pass after it is taken again.
void SA7Control::OnEnable() {
    StopAllRoutines();
    StartRoutine("MainTimer");
}

Routine SA7Control::MainTimer() {
    for (;;) {
        co_await Wait(CheckEvery);
        IRLockDetectAircraftInFrontCheck();
    }
}

void SA7Control::IRLockDetectAircraftInFrontCheck() {
    IRSeekerLockLost();
    Show(IRLockDetect, true);
    Invoke("IRLockDetectDisable", SensorWindow);
}

void SA7Control::IRLockDetectDisable() { Show(IRLockDetect, false); }

void SA7Control::IRSeekerLock(Object* target) {
    if (!target) return;
    IRLockedOnATarget = true;
    TargetLocked = ObjectRef(target);
    ShowFireButton(true);
}

void SA7Control::IRSeekerLockLost() {
    TargetLocked = ObjectRef();
    IRLockedOnATarget = false;
    ShowFireButton(false);
}

void SA7Control::Describe(TypeInfo<SA7Control>& t) {
    t.Field("TargetLocked", &SA7Control::TargetLocked)
        .Field("IRLockDetect", &SA7Control::IRLockDetect)
        .Field("IRLockedOnATarget", &SA7Control::IRLockedOnATarget);
    t.Routine("MainTimer", &SA7Control::MainTimer);
    t.Method("IRSeekerLockLost", &SA7Control::IRSeekerLockLost)
        .Method("IRLockDetectAircraftInFrontCheck", &SA7Control::IRLockDetectAircraftInFrontCheck)
        .Method("IRLockDetectDisable", &SA7Control::IRLockDetectDisable);
}

REGISTER_COMPONENT(SA7Control);
