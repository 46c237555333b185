/*
 * Condenses the corner flags, which the corner sensors write, into the single NoSpaceToPlantField
 * answer on FieldManager. The answer is refreshed once a second, so it can trail the sensors by
 * that long.
 */
#include "camp/FieldLocationChecker.h"

#include "camp/FieldManager.h"
#include "platform/Describe.h"

FieldLocationChecker* FieldLocationChecker::Instance = nullptr;

void FieldLocationChecker::OnCreate() { Instance = this; }

void FieldLocationChecker::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FieldLocationChecker::OnEnable() {
    // Stopping first keeps a repeated enable from leaving two timers running.
    StopAllRoutines();
    StartRoutine("MainTimer");
}

Routine FieldLocationChecker::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        CheckCorners();
    }
}

void FieldLocationChecker::CheckCorners() {
    FieldManager* fields = FieldManager::Instance;
    // Five entries are needed because index 4 is read; otherwise the planter keeps its previous
    // answer.
    if (!fields || CornerDetect.size() < 5) return;
    fields->NoSpaceToPlantField = CornerDetect[1] || CornerDetect[2] || CornerDetect[3] || CornerDetect[4];
}

void FieldLocationChecker::Describe(TypeInfo<FieldLocationChecker>& t) {
    t.Field("CornerDetect", &FieldLocationChecker::CornerDetect);
    t.Method("CheckCorners", &FieldLocationChecker::CheckCorners);
    t.Routine("MainTimer", &FieldLocationChecker::MainTimer);
}

REGISTER_COMPONENT(FieldLocationChecker);
