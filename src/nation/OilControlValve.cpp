/*
 * Lists its object with the oil registry at start, then renews PlayerNear every 2 s by a distance
 * test against Range.
 */
#include "nation/OilControlValve.h"

#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "platform/Describe.h"

void OilControlValve::OnStart() {
    // Registration is tried only here, so the registry has to exist before the valve starts.
    if (OilManager::Instance) OilManager::Instance->OilControlValves.emplace_back(&GetObject());
    StartRoutine("MainTimer");
}

Routine OilControlValve::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        PlayerNear = OilInfrastructure::PlayerWithin(GetTransform().Position(), Range);
    }
}

void OilControlValve::Describe(TypeInfo<OilControlValve>& t) {
    t.Field("PlayerNear", &OilControlValve::PlayerNear).Field("Range", &OilControlValve::Range);
    t.Routine("MainTimer", &OilControlValve::MainTimer);
}

REGISTER_COMPONENT(OilControlValve);
