#pragma once
#include "platform/Component.h"

// The national treasury: the nation's money (millions of dinars), the money supply, the dinar's
// value, the foreign debt and the two tax rates. Every 10 s it runs the budget (taxes in, then army
// wages, debt service, food, welfare and oil wages out) and tells the nation whether the people
// starve; every 120 s it collects the occupied cities' tribute and, 5 s later, the strategic sites'
// income. It sells nothing: a buyer compares Dinars with his price and subtracts it himself.
class NationalBankManager : public Component {
public:
    static NationalBankManager* Instance;

    float Dinars = 0.f;                        // millions; may go negative
    float CurrencyRate = 1.f;                  // dollars per dinar; prices divide by it, so above 0
    float MoneySupply = 0.f, ForeignDebt = 0.f, GoldInVault = 0.f;
    float TaxRate = 0.f;                       // 0..50
    float ShopTaxRate = 0.f;                   // 0..100; lowers the shop demand by 0.01 per unit
    float OilPriceGlobalUSD = 3.5f;            // the world oil price, 3.5 from the scene's start
    float TaxIncome = 0.f, ShopTaxIncome = 0.f;                       // of the last budget
    float ArmyWageCost = 0.f, ForeignDebtCost = 0.f, OilWorkerWageCost = 0.f;   // owed by the last budget
    float FoodCost = 0.f;                      // the price of the last priced wheat import
    int WheatToImport = 0;                     // the size of that import
    float TimeSinceLastMoneyPrinting = 360.f;
    int MoneyPrintingCount = 0;
    float TributePaidTotal = 0.f;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void UpdateNationalBank();
    void WheatImport();
    // Prints a tenth of the money supply: three at once, then one per 300 s.
    void MoneySupplyIncrease();
    // Repays 1000 of the debt when both the debt and the money reach it.
    void ForeignDebtDecrease();
    // Every occupied city's tribute at once, told on the message line when it comes to 1 M or more.
    void TributeFromForeignNations();
    void StrategicResourceIncome();
    // A restored rate is taken only when positive and finite (every price divides by it); false and
    // logged when it is refused and the rate kept.
    bool RestoreCurrencyRate(float rate);

    Routine MainTimer();                       // every 10 s: the budget
    Routine TributeTimer();                    // every 120 s, the strategic income 5 s after

    static void Describe(TypeInfo<NationalBankManager>& t);
};
