#include "government/NationalBankManager.h"

#include "frame/QuickTextUI.h"
#include "government/RegimeStrategyManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"

NationalBankManager* NationalBankManager::Instance = nullptr;

void NationalBankManager::OnCreate() { Instance = this; }

void NationalBankManager::OnStart() {
    OilPriceGlobalUSD = 3.5f;
    StartRoutine("TributeTimer");
}

void NationalBankManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NationalBankManager::TributeFromForeignNations() {
    const CityManager* registry = CityManager::Instance;
    if (!registry) return;
    float sum = 0.f;
    for (const Ref<CityControl>& city : registry->CitiesOccupiedByQuelmira)
        if (city) sum += city->TributeDinars;
    Dinars += sum;
    TributePaidTotal += sum;
    if (sum >= 1.f && QuickTextUI::Instance)
        QuickTextUI::Instance->SetText("Tribute (Ð): +" + NumberFormat::FormatRoundToEven(sum, "0") + "M");
}

void NationalBankManager::StrategicResourceIncome() {
    if (RegimeStrategyManager::Instance) RegimeStrategyManager::Instance->StrategicResourceProduction();
}

Routine NationalBankManager::TributeTimer() {
    for (;;) {
        co_await Wait(120.f);
        TributeFromForeignNations();
        Invoke("StrategicResourceIncome", 5.f);
    }
}

void NationalBankManager::Describe(TypeInfo<NationalBankManager>& t) {
    using B = NationalBankManager;
    t.Field("Dinars", &B::Dinars)
        .Field("CurrencyRate", &B::CurrencyRate)
        .Field("MoneySupply", &B::MoneySupply)
        .Field("ForeignDebt", &B::ForeignDebt)
        .Field("GoldInVault", &B::GoldInVault)
        .Field("TaxRate", &B::TaxRate)
        .Field("ShopTaxRate", &B::ShopTaxRate)
        .Field("TributePaidTotal", &B::TributePaidTotal)
        .Field("OilPriceGlobalUSD", &B::OilPriceGlobalUSD);
    t.Method("TributeFromForeignNations", &B::TributeFromForeignNations)
        .Method("StrategicResourceIncome", &B::StrategicResourceIncome);
    t.Routine("TributeTimer", &B::TributeTimer);
}

REGISTER_COMPONENT(NationalBankManager);
