#include "world/DayNightCycle.h"

#include "platform/Describe.h"

DayNightCycle* DayNightCycle::Instance = nullptr;

void DayNightCycle::OnCreate() { Instance = this; }

void DayNightCycle::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DayNightCycle::Describe(TypeInfo<DayNightCycle>& t) { t.Field("Night", &DayNightCycle::Night); }

REGISTER_COMPONENT(DayNightCycle);
