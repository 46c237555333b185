/*
 * Reads the shared NationalBankManager and writes its numbers into text labels, while the buttons
 * work the other way and change the bank's rates, money supply and debt. No figure is stored in
 * this component: the rate and money buttons change the manager and then redraw from it, so the
 * label shows what the bank now holds. A timer redraws whichever view is open, which also picks up
 * changes made elsewhere. Each access checks that the manager exists; without one the labels keep
 * their last text.
 */
#include "government/NationalBankUI.h"

#include <algorithm>
#include <string>

#include "frame/HelpManager.h"
#include "frame/HelpUI.h"
#include "government/NationalBankManager.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Show.h"
#include "platform/Text.h"

NationalBankUI* NationalBankUI::Instance = nullptr;

namespace {

// A label that is not set is skipped, so a panel may lack some of them and the rest still fill.
void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// Rounds before the cast because a cast to an integer only drops the fraction: 2.7 would print as
// 2 instead of 3. An exact half goes to the even neighbour, so 2.5 prints 2 and 3.5 prints 4.
std::string Whole(double value) { return std::to_string(static_cast<long long>(NumberFormat::RoundToEven(value, 0))); }

// A budget figure of one 10 s tick, as a year's worth.
std::string Yearly(float perTick) { return Whole(static_cast<double>(perTick) * 72.0) + " M"; }

} // namespace

void NationalBankUI::OnCreate() { Instance = this; }

void NationalBankUI::OnStart() {
    StartRoutine("MainTimer");
    // The timer waits a second before its first pass, so the labels are filled here once to cover
    // that gap.
    UpdateNationalBankDisplay();
}

void NationalBankUI::OnDestroy() {
    // Clears the pointer only if it still names this object; a panel created later may already
    // have taken it over.
    if (Instance == this) Instance = nullptr;
}

Routine NationalBankUI::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        // The two views are tested separately, since either, both or neither may be open.
        if (Shown(NationalBankMainUI)) UpdateNationalBankDisplay();
        if (Shown(NationalBankIncomeExpensesUI)) UpdateIncomeExpensesDisplay();
    }
}

void NationalBankUI::UpdateNationalBankDisplay() {
    const NationalBankManager* bank = NationalBankManager::Instance;
    if (!bank) return;
    Write(DinarsDisplay, NumberFormat::Format(bank->Dinars, "00.00") + " M");
    // The unit is part of the format pattern here; the amounts around it append theirs after
    // formatting.
    Write(CurrencyRateDisplay, NumberFormat::Format(bank->CurrencyRate, "0.000 $/Ð"));
    Write(GoldInVaultDisplay, Whole(bank->GoldInVault) + " Kg");
    Write(TaxRateDisplay, NumberFormat::Format(bank->TaxRate, "0.00"));
    Write(ShopTaxRateDisplay, NumberFormat::Format(bank->ShopTaxRate, "0.00"));
    Write(MoneySupplyDisplay, NumberFormat::Format(bank->MoneySupply, "0.00") + " M");
    Write(ForeignDebtDisplay, NumberFormat::Format(bank->ForeignDebt, "0.00") + " M");
}

void NationalBankUI::UpdateIncomeExpensesDisplay() {
    const NationalBankManager* bank = NationalBankManager::Instance;
    if (!bank) return;
    // A tick's income of 0.5 gives 0.5 × 72 = 36 and prints "36 M". Rounding comes after the
    // scaling, so 0.005 a tick is 0.36 a year and prints "0 M".
    Write(TaxeIncomeDisplay, Yearly(bank->TaxIncome));
    Write(ForeignDebtExpenseDisplay, Yearly(bank->ForeignDebtCost));
    Write(ArmyWagesExpenseDisplay, Yearly(bank->ArmyWageCost));
    Write(CivilianWagesExpenseDisplay, Yearly(bank->OilWorkerWageCost));
    Write(FoodImportsExpenseDisplay, Yearly(bank->FoodCost));
    // No part of the game keeps upkeep or this year's construction yet.
    Write(UpkeepDisplay, "");
    Write(ConstructionExpenseYTDDisplay, "");
}

// Steps first and leaves the limit to TaxRateUpDate: at 50 the rate is briefly 51 and is cut back
// to 50 before anything is drawn.
void NationalBankUI::TaxRateUp() {
    if (NationalBankManager* bank = NationalBankManager::Instance) bank->TaxRate += 1.f;
    TaxRateUpDate();
}

void NationalBankUI::TaxRateDown() {
    if (NationalBankManager* bank = NationalBankManager::Instance) bank->TaxRate -= 1.f;
    TaxRateUpDate();
}

// Holds the rate within 0 to 50 and redraws, so each tax step must end here. A fraction is lost at
// the limit: 49.5 goes up to 50.5, becomes 50, and the next step down gives 49.
void NationalBankUI::TaxRateUpDate() {
    if (NationalBankManager* bank = NationalBankManager::Instance) bank->TaxRate = std::clamp(bank->TaxRate, 0.f, 50.f);
    UpdateNationalBankDisplay();
}

void NationalBankUI::ShopTaxRateUp() {
    if (NationalBankManager* bank = NationalBankManager::Instance) bank->ShopTaxRate += 1.f;
    ShopTaxRateUpDate();
}

void NationalBankUI::ShopTaxRateDown() {
    if (NationalBankManager* bank = NationalBankManager::Instance) bank->ShopTaxRate -= 1.f;
    ShopTaxRateUpDate();
}

// The same limit and redraw for the shop tax, but with a ceiling of 100 instead of 50.
void NationalBankUI::ShopTaxRateUpDate() {
    if (NationalBankManager* bank = NationalBankManager::Instance)
        bank->ShopTaxRate = std::clamp(bank->ShopTaxRate, 0.f, 100.f);
    UpdateNationalBankDisplay();
}

void NationalBankUI::MoneySupplyUp() {
    // The size of the step and its side effects belong to the manager; this handler only redraws
    // afterwards.
    if (NationalBankManager* bank = NationalBankManager::Instance) bank->MoneySupplyIncrease();
    UpdateNationalBankDisplay();
}

// The figures catch up at the next refresh.
void NationalBankUI::ForeignDebtDown() {
    if (NationalBankManager* bank = NationalBankManager::Instance) bank->ForeignDebtDecrease();
}

void NationalBankUI::ForeignDebtUp() {}

void NationalBankUI::ForeignDebtUpDate() {}

void NationalBankUI::IncomeExpensesButton() {
    // Filled before it is shown, so the view does not open with old figures and wait for the timer
    // to replace them.
    UpdateIncomeExpensesDisplay();
    Show(NationalBankIncomeExpensesUI, true);
}

// Each of the two printing tips is shown once, the first time he leaves the bank after it is due.
void NationalBankUI::BackButton() {
    // Both views are hidden before the help lookup, so leaving works even when there is no help
    // manager.
    Show(NationalBankMainUI, false);
    Show(NationalBankIncomeExpensesUI, false);
    HelpManager* help = HelpManager::Instance;
    if (!help) return;
    // The counter picks the tip: 1 gives the first, 2 the second, and another value, such as 0 or
    // 3, gives none and ends the call.
    const char* tip = help->PrintMoneyTip == 1 ? "The People wont like this." : help->PrintMoneyTip == 2 ? "Money printing causes inflation." : nullptr;
    if (!tip) return;
    if (HelpUI::Instance) HelpUI::Instance->SetText(tip);
    // Moves on from 1 to 2 or from 2 to 3, which is what keeps a tip from being repeated.
    ++help->PrintMoneyTip;
}

void NationalBankUI::Describe(TypeInfo<NationalBankUI>& t) {
    using U = NationalBankUI;
    t.Field("NationalBankMainUI", &U::NationalBankMainUI).Field("NationalBankIncomeExpensesUI", &U::NationalBankIncomeExpensesUI)
        .Field("DinarsDisplay", &U::DinarsDisplay).Field("CurrencyRateDisplay", &U::CurrencyRateDisplay)
        .Field("GoldInVaultDisplay", &U::GoldInVaultDisplay).Field("TaxRateDisplay", &U::TaxRateDisplay)
        .Field("ShopTaxRateDisplay", &U::ShopTaxRateDisplay).Field("MoneySupplyDisplay", &U::MoneySupplyDisplay)
        .Field("ForeignDebtDisplay", &U::ForeignDebtDisplay).Field("TaxeIncomeDisplay", &U::TaxeIncomeDisplay)
        .Field("ForeignDebtExpenseDisplay", &U::ForeignDebtExpenseDisplay)
        .Field("ArmyWagesExpenseDisplay", &U::ArmyWagesExpenseDisplay)
        .Field("CivilianWagesExpenseDisplay", &U::CivilianWagesExpenseDisplay)
        .Field("FoodImportsExpenseDisplay", &U::FoodImportsExpenseDisplay).Field("UpkeepDisplay", &U::UpkeepDisplay)
        .Field("ConstructionExpenseYTDDisplay", &U::ConstructionExpenseYTDDisplay)
        .Field("OilExportsDisplay", &U::OilExportsDisplay);
    t.Method("UpdateNationalBankDisplay", &U::UpdateNationalBankDisplay)
        .Method("UpdateIncomeExpensesDisplay", &U::UpdateIncomeExpensesDisplay)
        .Method("TaxRateUp", &U::TaxRateUp).Method("TaxRateDown", &U::TaxRateDown).Method("TaxRateUpDate", &U::TaxRateUpDate)
        .Method("ShopTaxRateUp", &U::ShopTaxRateUp).Method("ShopTaxRateDown", &U::ShopTaxRateDown)
        .Method("ShopTaxRateUpDate", &U::ShopTaxRateUpDate).Method("MoneySupplyUp", &U::MoneySupplyUp)
        .Method("ForeignDebtDown", &U::ForeignDebtDown).Method("ForeignDebtUp", &U::ForeignDebtUp)
        .Method("ForeignDebtUpDate", &U::ForeignDebtUpDate).Method("IncomeExpensesButton", &U::IncomeExpensesButton)
        .Method("BackButton", &U::BackButton);
    // StartRoutine asks for the timer by this same string, so the two must be changed together.
    t.Routine("MainTimer", &U::MainTimer);
}

REGISTER_COMPONENT(NationalBankUI);
