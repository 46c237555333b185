/*
 * Keeps the treasury's balance and settles income and costs against it on timers. OnStart
 * validates the exchange rate, sets the starting money and debt, and launches two loops: one runs
 * the budget, the other collects tribute and schedules the strategic income. The budget reads
 * people, soldiers, shops and policies from the other managers and writes back the wheat store,
 * the loyalty and the starvation flag, which NationManager's next growth step acts on. Printing
 * money and repaying debt work on the same balance between ticks.
 */
#include "government/NationalBankManager.h"

#include <cmath>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "government/MinistryOfAgriculture.h"
#include "government/MinistryOfOilManager.h"
#include "government/MinistryOfStateManager.h"
#include "government/NationManager.h"
#include "government/RegimeStrategyManager.h"
#include "nation/AgricultureManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/ShopManager.h"
#include "persistence/LoadManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"

NationalBankManager* NationalBankManager::Instance = nullptr;

namespace {

// Zero, negative, infinite and NaN rates are refused, because costs are multiplied by 1 / rate.
bool UsableRate(float rate) { return std::isfinite(rate) && rate > 0.f; }

void Loyalty(float amount) {
    if (NationManager::Instance) NationManager::Instance->NationalRegimeLoyaltyChange(amount);
}

void ColorText(const std::string& text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText(text);
}

// The income tax falls per unit as the rate rises.
float TaxFactor(float rate, float step, float top) {
    // The factor drops one step per ten points and stays at the fifth level from 40 up. With step
    // 0.1 and top 0.5, a rate of 25 gives 0.3 and a rate of 40 or more gives 0.1.
    for (int band = 1; band <= 4; ++band)
        if (rate < 10.f * static_cast<float>(band)) return top - step * static_cast<float>(band - 1);
    return top - step * 4.f;
}

} // namespace

void NationalBankManager::OnCreate() { Instance = this; }

void NationalBankManager::OnStart() {
    if (!UsableRate(CurrencyRate)) {
        Log::ProgrammingError("NationalBankManager: CurrencyRate must be above 0, got ", CurrencyRate, "; 1 is used");
        CurrencyRate = 1.f;
    }
    // Starts above the 300 s limit in MoneySupplyIncrease, so the waiting time does not block
    // printing at the start.
    TimeSinceLastMoneyPrinting = 360.f;
    StartRoutine("MainTimer");
    StartRoutine("TributeTimer");
    // A resumed game has its money and debt back from the save; only a new one starts them.
    const bool resuming = LoadManager::Instance && LoadManager::Instance->LoadingGame;
    // The debt must be taken from Dinars before the line below may clear them. A new 1968 game
    // with 5000 set in the scene starts with a debt of 5000 and no money.
    if (!resuming) ForeignDebt = Dinars;
    OilPriceGlobalUSD = 3.5f;
    if (!resuming && GameManager::Instance && GameManager::Instance->StartYear <= 1968) Dinars = 0.f;
}

void NationalBankManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The order decides who gets paid: taxes come in first, then each cost meets what the earlier ones
// left.
void NationalBankManager::UpdateNationalBank() {
    NationManager* nation = NationManager::Instance;
    const float people = nation ? nation->PopulationTotal : 0.f;
    const float perRate = 1.f / CurrencyRate;

    // 10000 people at a tax rate of 20 fall in the third band: 10000 × 0.000003 × 20 × 0.5 = 0.3
    // million. The same rate then costs 0.02 loyalty.
    TaxIncome = people * TaxFactor(TaxRate, 0.000001f, 0.000005f) * TaxRate * 0.5f;
    Dinars += TaxIncome;
    const float shops = ShopManager::Instance ? static_cast<float>(ShopManager::Instance->Shops.size()) : 0.f;
    // 50 shops at a rate of 10 use the factor 0.4 and bring 50 × 10 × 0.4 × 0.5 = 100.
    ShopTaxIncome = shops * ShopTaxRate * TaxFactor(ShopTaxRate, 0.1f, 0.5f) * 0.5f;
    Dinars += ShopTaxIncome;
    Loyalty(-TaxRate * 0.001f);
    Loyalty(-ShopTaxRate * 0.0005f);

    const float soldiers = RegimeStrategyManager::Instance ? static_cast<float>(RegimeStrategyManager::Instance->SoldiersDeployedTotal) : 0.f;
    ArmyWageCost = soldiers * perRate * 0.013888889f;
    // Paid in full or not at all; an unpaid amount is not carried over, though ArmyWageCost still
    // shows it. Debt service and oil wages follow the same rule. 720 soldiers cost 10 at a
    // currency rate of 1 and 20 at 0.5.
    if (Dinars >= ArmyWageCost) Dinars -= ArmyWageCost;
    ForeignDebtCost = ForeignDebt * 0.001f;
    if (Dinars >= ForeignDebtCost) Dinars -= ForeignDebtCost;

    AgricultureManager* farms = AgricultureManager::Instance;
    const float need = people * 0.02f;
    // 10000 people eat 200 wheat per budget, and the store must hold more than that. With no
    // AgricultureManager the import branch runs each time.
    if (farms && farms->WheatStoredTotal > need) {
        farms->WheatStoredTotal -= need;
        if (nation) nation->StarvingPopulation = false;
    } else {
        // Has to come before the comparison, since it sets both FoodCost and WheatToImport.
        WheatImport();
        const bool paid = Dinars >= FoodCost;
        if (paid) {
            Dinars -= FoodCost;
            if (farms) farms->WheatStoredTotal += static_cast<float>(WheatToImport);
            ColorText(std::to_string(WheatToImport) + " Wheat Imported");
        }
        if (nation) nation->StarvingPopulation = !paid;
    }

    const MinistryOfStateManager* state = MinistryOfStateManager::Instance;
    const float welfare = state ? static_cast<float>(state->WelfareCheck) : 0.f;
    // Unlike the wages, welfare is taken without comparing it to the balance, so this line can
    // push Dinars below zero. 10000 people at welfare 5 and a currency rate of 1 cost 5.
    Dinars -= people * 0.001f * perRate * (welfare * 0.1f);

    const MinistryOfOilManager* oil = MinistryOfOilManager::Instance;
    OilWorkerWageCost = oil ? static_cast<float>(oil->OilWorkersDeployed) * 0.01f * perRate * static_cast<float>(oil->Wages) : 0.f;
    if (Dinars >= OilWorkerWageCost) Dinars -= OilWorkerWageCost;
}

// Only sizes and prices the import; the caller pays and stores it. For 2500 people that is 1000
// wheat, and at price 0.1, food 5, mode 2 and currency rate 1 it costs 1000 × 0.1 × 0.5 × 1.2 =
// 60.
void NationalBankManager::WheatImport() {
    const float people = NationManager::Instance ? NationManager::Instance->PopulationTotal : 0.f;
    WheatToImport = people < 1000.f ? 250 : people < 2000.f ? 500 : people < 4000.f ? 1000 : 2000;
    const int mode = GameManager::Instance ? GameManager::Instance->Mode : 1;
    const float difficulty = mode == 0 ? 0.8f : mode == 1 ? 1.f : mode == 2 ? 1.2f : 1.4f;
    const float price = MinistryOfAgriculture::Instance ? MinistryOfAgriculture::Instance->WheatPrice : 0.f;
    const float food = MinistryOfStateManager::Instance ? static_cast<float>(MinistryOfStateManager::Instance->Food) : 0.f;
    FoodCost = static_cast<float>(WheatToImport) * price * (1.f / CurrencyRate) * (food * 0.1f) * difficulty;
}

void NationalBankManager::MoneySupplyIncrease() {
    // Both conditions must hold to refuse. The count is not reset here, so after the third
    // printing each further one needs 300 s since the last.
    if (MoneyPrintingCount >= 3 && TimeSinceLastMoneyPrinting < 300.f) {
        ColorText("No Paper left, try later!");
        return;
    }
    // Taken before the supply grows: a supply of 1000 yields 100 and becomes 1100. The currency
    // rate falls from 1 to 0.9, which makes costs divided by it about 11 % dearer; as it shrinks
    // by a share, it stays positive.
    const float printed = MoneySupply * 0.1f;
    MoneySupply += printed;
    Dinars += printed;
    CurrencyRate -= CurrencyRate * 0.1f;
    Loyalty(-0.15f);
    TimeSinceLastMoneyPrinting = 0.f;
    ++MoneyPrintingCount;
}

void NationalBankManager::ForeignDebtDecrease() {
    if (ForeignDebt < 1000.f || Dinars < 1000.f) return;
    ForeignDebt -= 1000.f;
    Dinars -= 1000.f;
}

void NationalBankManager::TributeFromForeignNations() {
    const CityManager* registry = CityManager::Instance;
    if (!registry) return;
    float sum = 0.f;
    const auto& cities = registry->CitiesOccupiedByQuelmira;
    // The index is tested before it is decremented, so the unsigned counter ends cleanly at zero,
    // even for an empty list. References that no longer yield a city are skipped.
    for (std::size_t i = cities.size(); i-- > 0;)
        if (const CityControl* city = cities[i].Get()) sum += city->TributeDinars;
    Dinars += sum;
    TributePaidTotal += sum;
    if (sum >= 1.f && QuickTextUI::Instance)
        QuickTextUI::Instance->SetText("Tribute (Ð): +" + NumberFormat::FormatRoundToEven(sum, "0") + "M");
}

void NationalBankManager::StrategicResourceIncome() {
    if (RegimeStrategyManager::Instance) RegimeStrategyManager::Instance->StrategicResourceProduction();
}

bool NationalBankManager::RestoreCurrencyRate(float rate) {
    if (!UsableRate(rate)) {
        Log::Write("NationalBankManager: a restored currency rate of ", rate, " is refused; kept ", CurrencyRate);
        return false;
    }
    CurrencyRate = rate;
    return true;
}

Routine NationalBankManager::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        // Advances the printing clock in steps of ten seconds, so the 300 s wait is measured in
        // budget ticks.
        TimeSinceLastMoneyPrinting += 10.f;
        UpdateNationalBank();
    }
}

Routine NationalBankManager::TributeTimer() {
    for (;;) {
        co_await Wait(120.f);
        TributeFromForeignNations();
        // The call is scheduled by name and not awaited, so the tribute keeps its 120 s interval.
        Invoke("StrategicResourceIncome", 5.f);
    }
}

// The strings for both routines and for StrategicResourceIncome are the ones passed to
// StartRoutine and Invoke above, so they must change together.
void NationalBankManager::Describe(TypeInfo<NationalBankManager>& t) {
    using B = NationalBankManager;
    t.Field("Dinars", &B::Dinars)
        .Field("CurrencyRate", &B::CurrencyRate)
        .Field("MoneySupply", &B::MoneySupply)
        .Field("ForeignDebt", &B::ForeignDebt)
        .Field("GoldInVault", &B::GoldInVault)
        .Field("TaxRate", &B::TaxRate)
        .Field("ShopTaxRate", &B::ShopTaxRate)
        .Field("OilPriceGlobalUSD", &B::OilPriceGlobalUSD)
        .Field("TaxIncome", &B::TaxIncome)
        .Field("ShopTaxIncome", &B::ShopTaxIncome)
        .Field("ArmyWageCost", &B::ArmyWageCost)
        .Field("ForeignDebtCost", &B::ForeignDebtCost)
        .Field("FoodCost", &B::FoodCost)
        .Field("OilWorkerWageCost", &B::OilWorkerWageCost)
        .Field("WheatToImport", &B::WheatToImport)
        .Field("TimeSinceLastMoneyPrinting", &B::TimeSinceLastMoneyPrinting)
        .Field("MoneyPrintingCount", &B::MoneyPrintingCount)
        .Field("TributePaidTotal", &B::TributePaidTotal);
    t.Method("UpdateNationalBank", &B::UpdateNationalBank)
        .Method("WheatImport", &B::WheatImport)
        .Method("MoneySupplyIncrease", &B::MoneySupplyIncrease)
        .Method("ForeignDebtDecrease", &B::ForeignDebtDecrease)
        .Method("TributeFromForeignNations", &B::TributeFromForeignNations)
        .Method("StrategicResourceIncome", &B::StrategicResourceIncome);
    t.Routine("MainTimer", &B::MainTimer).Routine("TributeTimer", &B::TributeTimer);
}

REGISTER_COMPONENT(NationalBankManager);
