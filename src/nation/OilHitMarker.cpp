/*
 * Adds the marker's object to the oil registry once at start, then refreshes a player-near flag
 * every two seconds with the shared distance test, leaving the oil panel alone.
 */
#include "nation/OilHitMarker.h"

#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "platform/Describe.h"

void OilHitMarker::OnStart() {
    if (OilManager::Instance) OilManager::Instance->OilHitMarkers.emplace_back(&GetObject());
    StartRoutine("MainTimer");
}

Routine OilHitMarker::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        PlayerNear = OilInfrastructure::PlayerWithin(GetTransform().Position(), Range);
    }
}

void OilHitMarker::Describe(TypeInfo<OilHitMarker>& t) {
    t.Field("PlayerNear", &OilHitMarker::PlayerNear).Field("Range", &OilHitMarker::Range);
    t.Routine("MainTimer", &OilHitMarker::MainTimer);
}

REGISTER_COMPONENT(OilHitMarker);
