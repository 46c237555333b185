/*
 * Polls the oil and bank managers every 3 s and turns the result into the PowerOutage flag. The
 * check and the delayed failure work as a pair through named calls: a short check books
 * OilShortageDelayed, a good one cancels it and clears the flag.
 */
#include "nation/ElectricityManager.h"

#include "government/IntelManager.h"
#include "government/NationalBankManager.h"
#include "nation/OilManager.h"
#include "platform/Describe.h"

ElectricityManager* ElectricityManager::Instance = nullptr;

namespace {

// A missing manager counts as zero, so a scene without oil and bank managers reads as short.
float OilFlow() { return OilManager::Instance ? OilManager::Instance->OilFlowRateToTerminalTanks : 0.f; }
float OilStock() { return OilManager::Instance ? OilManager::Instance->OilStoredTotal : 0.f; }

} // namespace

void ElectricityManager::OnCreate() { Instance = this; }

void ElectricityManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ElectricityManager::OnStart() { StartRoutine("MainTimer"); }

Routine ElectricityManager::MainTimer() {
    for (;;) {
        co_await Wait(3.f);
        CheckOilForPowerGeneration();
    }
}

void ElectricityManager::CheckOilForPowerGeneration() {
    const float dinars = NationalBankManager::Instance ? NationalBankManager::Instance->Dinars : 0.f;
    if (OilFlow() > 0.f || OilStock() > 0.f || dinars > 0.f) {
        CancelInvoke("OilShortageDelayed");
        PowerOutage = false;
        return;
    }
    // Each short check books one more; the first of them to come due settles the rest.
    Invoke("OilShortageDelayed", 720.f);
}

void ElectricityManager::OilShortageDelayed() {
    // Bookings come every 3 s and wait 720 s, so about 240 can be pending when the first falls
    // due; without this they would fire one after another.
    CancelInvoke("OilShortageDelayed");
    if (OilFlow() <= 0.f || OilStock() <= 0.f) {
        PowerOutage = true;
        if (IntelManager::Instance)
            IntelManager::Instance->NewIntel(100, "Electricity generation has stopped until Oil or Ðinars is available.");
    } else {
        PowerOutage = false;
    }
}

void ElectricityManager::Describe(TypeInfo<ElectricityManager>& t) {
    using E = ElectricityManager;
    t.Field("PowerOutage", &E::PowerOutage);
    // Invoke and CancelInvoke use these names as strings, so a rename must change both places.
    t.Method("CheckOilForPowerGeneration", &E::CheckOilForPowerGeneration)
        .Method("OilShortageDelayed", &E::OilShortageDelayed);
    t.Routine("MainTimer", &E::MainTimer);
}

REGISTER_COMPONENT(ElectricityManager);
