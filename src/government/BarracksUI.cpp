/*
 * Turns a press of an order button into a vehicle order at the active stronghold. Each button
 * gives Buy a price factor, the strongpoint's link to the right kind of base and the base's spawn
 * method. Buy checks stronghold, treasury and base in that order, then places the order and takes
 * the money.
 */
#include "government/BarracksUI.h"

#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "government/NationalBankManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"

BarracksUI* BarracksUI::Instance = nullptr;

void BarracksUI::OnCreate() { Instance = this; }

void BarracksUI::OnDestroy() {
    // A newer panel may have taken Instance over, so only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

template <typename Base> void BarracksUI::Buy(float factor, Ref<Base> StrongpointControl::*base, void (Base::*order)()) {
    const StrongholdManager* strongholds = StrongholdManager::Instance;
    Object* active = strongholds ? strongholds->ActiveStronghold.Get() : nullptr;
    if (!active) return;
    NationalBankManager* bank = NationalBankManager::Instance;
    // A zero rate would divide by zero below and a negative one would give a negative price.
    if (!bank || bank->CurrencyRate <= 0.f) return;
    // A factor of 4 costs 8 dinars at a rate of 0.5 and 2 at a rate of 2.
    const float price = factor / bank->CurrencyRate;
    if (bank->Dinars < price) return;
    const StrongpointControl* point = active->GetComponent<StrongpointControl>();
    Base* at = point ? (point->*base).Get() : nullptr;
    // A stronghold without a base of the kind takes no order and no money.
    if (!at) return;
    (at->*order)();
    // Reached only after the order was passed on, so a refusal above costs nothing.
    bank->Dinars -= price;
}

void BarracksUI::BMP1Button() { Buy(4.f, &StrongpointControl::RefArmyTankBarracksControl, &ArmyTankBarracksControl::SpawnBMP1); }

void BarracksUI::T55Button() { Buy(3.5f, &StrongpointControl::RefArmyTankBarracksControl, &ArmyTankBarracksControl::SpawnT55); }

void BarracksUI::BM21GradButton() {
    Buy(2.5f, &StrongpointControl::RefArmyArtilleryBarracksControl, &ArmyArtilleryBarracksControl::SpawnBM21);
}

void BarracksUI::Mig23Button() {
    Buy(6.f, &StrongpointControl::RefArmyAirforceBarracksControl, &ArmyAirforceBarracksControl::SpawnOrderedAircraft);
}

void BarracksUI::Describe(TypeInfo<BarracksUI>& t) {
    t.Field("TankBarracksUI", &BarracksUI::TankBarracksUI)
        .Field("ArtilleryBarracksUI", &BarracksUI::ArtilleryBarracksUI)
        .Field("AirbaseBarracksUI", &BarracksUI::AirbaseBarracksUI);
    t.Method("BMP1Button", &BarracksUI::BMP1Button)
        .Method("T55Button", &BarracksUI::T55Button)
        .Method("BM21GradButton", &BarracksUI::BM21GradButton)
        .Method("Mig23Button", &BarracksUI::Mig23Button);
}

REGISTER_COMPONENT(BarracksUI);
