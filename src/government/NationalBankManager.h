#pragma once
#include "platform/Component.h"

// The national treasury and the tribute that occupied foreign cities pay into it. The budget,
// printing money, debt and taxes are the government subsystem's.
class NationalBankManager : public Component {
public:
    static NationalBankManager* Instance;

    float Dinars = 0.f;                        // millions; may go negative
    float CurrencyRate = 1.f;                  // a base price costs base ÷ this
    float MoneySupply = 0.f, ForeignDebt = 0.f, GoldInVault = 0.f, TaxRate = 0.f;
    float ShopTaxRate = 0.f;                   // lowers the shop demand by 0.01 per unit
    float TributePaidTotal = 0.f;
    float OilPriceGlobalUSD = 3.5f;            // the world oil price, 3.5 from the scene's start

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Every occupied city's tribute at once, told on the message line when it comes to 1 M or more.
    void TributeFromForeignNations();
    void StrategicResourceIncome();

    Routine TributeTimer();                    // every 120 s, the strategic income 5 s after

    static void Describe(TypeInfo<NationalBankManager>& t);
};
