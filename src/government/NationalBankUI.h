#pragma once
#include "platform/Component.h"

class Text;

// The treasury's panel: the bank's figures, the two tax steppers, printing money and repaying
// debt, and a view of the last budget's income and expenses scaled to a year (× 72). Both views
// refresh themselves every second while shown.
class NationalBankUI : public Component {
public:
    static NationalBankUI* Instance;

    ObjectRef NationalBankMainUI;
    ObjectRef NationalBankIncomeExpensesUI;
    Ref<Text> DinarsDisplay, CurrencyRateDisplay, GoldInVaultDisplay, TaxRateDisplay, ShopTaxRateDisplay, MoneySupplyDisplay,
        ForeignDebtDisplay;
    Ref<Text> TaxeIncomeDisplay, ForeignDebtExpenseDisplay, ArmyWagesExpenseDisplay, CivilianWagesExpenseDisplay,
        FoodImportsExpenseDisplay, UpkeepDisplay, ConstructionExpenseYTDDisplay, OilExportsDisplay;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();                       // every second
    void UpdateNationalBankDisplay();
    void UpdateIncomeExpensesDisplay();

    void TaxRateUp();
    void TaxRateDown();
    void TaxRateUpDate();
    void ShopTaxRateUp();
    void ShopTaxRateDown();
    void ShopTaxRateUpDate();
    void MoneySupplyUp();
    void ForeignDebtDown();
    // Taking on new debt is not offered: the button is there and does nothing.
    void ForeignDebtUp();
    void ForeignDebtUpDate();
    void IncomeExpensesButton();
    void BackButton();

    static void Describe(TypeInfo<NationalBankUI>& t);
};
