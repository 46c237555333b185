/*
 * Switches a bunker's light with the time of day and passes on the order that thins out a crowded
 * bunker. OnStart starts the loop by the name under which Describe registers it, so the two
 * strings must match.
 */
#include "front/BunkerControl.h"

#include "frame/TimeManager.h"
#include "front/BunkerManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Routine.h"

void BunkerControl::OnStart() { StartRoutine("MainTimer"); }

Routine BunkerControl::MainTimer() {
    for (;;) {
        // The wait comes first, so this loop leaves the light as it was for the first 8 seconds.
        co_await Wait(8.f);
        CheckTime();
    }
}

void BunkerControl::CheckTime() {
    if (!BunkerLight || !TimeManager::Instance) return;
    const bool night = IsNight(TimeManager::Instance->TimeOfDay);
    // SetActive is called only on a change: at 0.9 or 0.1 the light should be on, at 0.5 off.
    if (BunkerLight->ActiveSelf() != night) BunkerLight->SetActive(night);
}

void BunkerControl::BunkerTroopUpdate() {
    if (SoldiersInBunkers.size() > 3) BunkerManager::TroopsLeaveFleeBunker(GetObject());
}

void BunkerControl::Describe(TypeInfo<BunkerControl>& t) {
    t.Field("Faction", &BunkerControl::Faction)
        .Field("BunkerName", &BunkerControl::BunkerName)
        .Field("HP", &BunkerControl::HP)
        .Field("SoldiersInBunkers", &BunkerControl::SoldiersInBunkers)
        .Field("EntryWaypoints", &BunkerControl::EntryWaypoints)
        .Field("EntryCollider", &BunkerControl::EntryCollider)
        .Field("BunkerLight", &BunkerControl::BunkerLight);
    t.Method("CheckTime", &BunkerControl::CheckTime).Method("BunkerTroopUpdate", &BunkerControl::BunkerTroopUpdate);
    t.Routine("MainTimer", &BunkerControl::MainTimer);
}

REGISTER_COMPONENT(BunkerControl);
