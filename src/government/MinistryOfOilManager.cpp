/*
 * Keeps the oil payroll and turns the nation's stored oil into money on a timer. The sale takes
 * its stock from OilManager and pays into NationalBankManager, so it needs both at once. Hiring
 * reads the labour figures of NationManager but changes only this component's own count.
 */
#include "government/MinistryOfOilManager.h"

#include <cmath>

#include "frame/QuickTextUI.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "nation/OilManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"

MinistryOfOilManager* MinistryOfOilManager::Instance = nullptr;

void MinistryOfOilManager::OnCreate() { Instance = this; }

void MinistryOfOilManager::OnStart() { StartRoutine("OilExportTimer"); }

void MinistryOfOilManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MinistryOfOilManager::HireOilWorkers(int workers) {
    const NationManager* nation = NationManager::Instance;
    if (!nation) return;
    // With 1000 people, 50 jobless are held back: if 80 are unemployed, a request for 30 is met,
    // but one for 31 is not.
    if (static_cast<float>(nation->Unemployed) - 0.05f * nation->PopulationTotal >= static_cast<float>(workers))
        OilWorkersHired += workers;
    else if (OilWorkersHired >= 10)
        OilWorkersHired -= 10;
}

void MinistryOfOilManager::FireOilWorkers(int workers) {
    // A request larger than the payroll is ignored whole, so the count cannot drop below 0 for a
    // positive request.
    if (OilWorkersHired >= workers) OilWorkersHired -= workers;
}

void MinistryOfOilManager::OilExport() {
    OilManager* store = OilManager::Instance;
    NationalBankManager* bank = NationalBankManager::Instance;
    // A store of exactly 100 is kept; only more than that is sold.
    if (!store || !bank || store->OilStoredTotal <= 100.f) return;
    // Written as a negated test so that NaN is refused too. Returning before the division keeps
    // the bank's balance finite and leaves the oil in store.
    if (!(bank->CurrencyRate > 0.f)) {
        Log::Write("MinistryOfOilManager: no oil sold while NationalBankManager.CurrencyRate is not above 0");
        return;
    }
    const float barrels = std::nearbyint(store->OilStoredTotal);
    // For example, 250 barrels at a price of 20 and a rate of 0.5 bring 250 × 20 × 2 × 0.01 = 100.
    const float income = barrels * bank->OilPriceGlobalUSD * (1.f / bank->CurrencyRate) * 0.01f;
    bank->Dinars += income;
    // The whole store is emptied, including any fraction that rounding left out of the payment.
    store->OilStoredTotal = 0.f;
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Ð +" + NumberFormat::FormatRoundToEven(income, "0") + " M");
}

Routine MinistryOfOilManager::OilExportTimer() {
    for (;;) {
        co_await Wait(360.f);
        OilExport();
    }
}

void MinistryOfOilManager::Describe(TypeInfo<MinistryOfOilManager>& t) {
    using M = MinistryOfOilManager;
    t.Field("Wages", &M::Wages)
        .Field("OilWorkersHired", &M::OilWorkersHired)
        .Field("OilWorkersDeployed", &M::OilWorkersDeployed)
        .Field("ProducedLifetimeTotal", &M::ProducedLifetimeTotal)
        .Field("PipelineLengthTotal", &M::PipelineLengthTotal);
    t.Method("OilExport", &M::OilExport);
    t.Routine("OilExportTimer", &M::OilExportTimer);
}

REGISTER_COMPONENT(MinistryOfOilManager);
