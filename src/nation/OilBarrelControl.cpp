/*
 * Polls every 2 s for the player within Range; the pass that finds him credits the national store,
 * shows a message and destroys the barrel.
 */
#include "nation/OilBarrelControl.h"

#include "frame/QuickTextUI.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "platform/Describe.h"
#include "platform/World.h"

void OilBarrelControl::OnStart() { StartRoutine("MainTimer"); }

Routine OilBarrelControl::MainTimer() {
    for (;;) {
        // The wait comes first, so a barrel set down beside the player stays for at least 2 s.
        co_await Wait(2.f);
        CheckPlayerRange();
    }
}

void OilBarrelControl::CheckPlayerRange() {
    PlayerNear = OilInfrastructure::PlayerWithin(GetTransform().Position(), Range);
    if (!PlayerNear) return;
    // Without an oil registry the barrel still goes, and nothing is credited.
    if (OilManager::Instance) OilManager::Instance->OilStoredTotal += 100.f;
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Oil +100");
    SelfDestruct();
}

void OilBarrelControl::SelfDestruct() { Destroy(&GetObject()); }

void OilBarrelControl::Describe(TypeInfo<OilBarrelControl>& t) {
    t.Field("PlayerNear", &OilBarrelControl::PlayerNear).Field("Range", &OilBarrelControl::Range);
    t.Method("CheckPlayerRange", &OilBarrelControl::CheckPlayerRange).Method("SelfDestruct", &OilBarrelControl::SelfDestruct);
    t.Routine("MainTimer", &OilBarrelControl::MainTimer);
}

REGISTER_COMPONENT(OilBarrelControl);
