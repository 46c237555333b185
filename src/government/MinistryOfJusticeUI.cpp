/*
 * Shows the law settings and lets the player change them, while the values themselves live in
 * MinistryOfJusticeManager. Each button fetches that manager, changes one field through a small
 * helper that keeps its range, and in some cases redraws at once. A routine started in OnStart
 * redraws the panel every second while it is shown, which picks up the remaining changes and the
 * figures of the nation, police and prison managers.
 */
#include "government/MinistryOfJusticeUI.h"

#include <string>

#include "government/MinistryOfJusticeManager.h"
#include "government/NationManager.h"
#include "government/PoliceManager.h"
#include "government/PrisonManager.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Show.h"
#include "platform/Text.h"

MinistryOfJusticeUI* MinistryOfJusticeUI::Instance = nullptr;

namespace {

void Write(const Ref<Text>& text, const std::string& value) {
    // Lines not assigned in the scene are passed over.
    if (text) text->Value = value;
}

// Matches Toggle: a stored 2 reads as "No", and the next press makes it 1, which reads as "Yes".
std::string YesNo(int setting) { return setting == 1 ? "Yes" : "No"; }

// A yes/no setting kept as a number: anything but 1 (an edited save's 2, say) becomes 1.
void Toggle(int& setting) { setting = setting == 1 ? 0 : 1; }

// The panel's steps: up while 9 or less, down while above the floor.
void Up(int& setting) {
    // A setting of 9 goes to 10 and a 10 stays, so 10 is the highest value a press can reach.
    if (setting <= 9) ++setting;
}
void Down(int& setting, int floor) {
    // A setting already at or under the floor is left alone and is not pulled up to it: with a
    // floor of 6, 7 becomes 6, while 6 and 3 stay.
    if (setting > floor) --setting;
}

// Looked up anew on each use and null while no manager exists, so every caller tests the result
// first.
MinistryOfJusticeManager* Laws() { return MinistryOfJusticeManager::Instance; }

} // namespace

void MinistryOfJusticeUI::OnCreate() { Instance = this; }

void MinistryOfJusticeUI::OnStart() { StartRoutine("MainTimer"); }

void MinistryOfJusticeUI::OnDestroy() {
    // Gives up Instance only while it still points here, so a replacement panel is not cut off.
    if (Instance == this) Instance = nullptr;
}

Routine MinistryOfJusticeUI::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        // The routine outlives each closing of the panel; BackButton only hides it, and updates
        // resume when it is shown again.
        if (Shown(MinistryOfJusticeMainUI)) UpdateMinistryOfJusticeDisplay();
    }
}

void MinistryOfJusticeUI::UpdateMinistryOfJusticeDisplay() {
    // Each source is tested by itself, so a missing manager does not keep the others' lines from
    // being written.
    if (const MinistryOfJusticeManager* laws = Laws()) {
        // Settings are stored in steps of ten: a JailTime of 3 shows as "30 %", and a SpeedLimit
        // of 6 below as "60 km/h".
        Write(JailTimeDisplay, std::to_string(laws->JailTime * 10) + " %");
        Write(CurfewDisplay, laws->Curfew ? "Yes" : "No");
        Write(FreePressDisplay, YesNo(laws->FreePress));
        Write(FreeEnterpriseDisplay, YesNo(laws->FreeEnterprise));
        Write(FirearmsDisplay, YesNo(laws->Firearms));
        Write(SpeedLimitDisplay, std::to_string(laws->SpeedLimit * 10) + " km/h");
        Write(IdentityCardsDisplay, YesNo(laws->IdentityCard));
        Write(PoliceWageDisplay, std::to_string(laws->PoliceWages * 10) + " %");
        Write(SecretPoliceWageDisplay, std::to_string(laws->SecretPoliceWages * 10) + " %");
    }
    // A CrimeLevel of 0.5 shows as 5.00. Without a NationManager this line keeps its last text,
    // unlike the two counts below, which fall back to 0.
    if (const NationManager* nation = NationManager::Instance)
        Write(CrimeRateDisplay, NumberFormat::Format(nation->CrimeLevel * 10.f, "0.00"));
    const PoliceManager* police = PoliceManager::Instance;
    Write(PoliceOfficersDisplay, std::to_string(police ? police->PoliceOfficers.size() : 0));
    const PrisonManager* prison = PrisonManager::Instance;
    Write(ConvictsDisplay, std::to_string(prison ? prison->PrisonerCountTotal : 0));
}

void MinistryOfJusticeUI::BackButton() { Show(MinistryOfJusticeMainUI, false); }

void MinistryOfJusticeUI::JailTimeUp() {
    // With the floor of 0 in JailTimeDown, presses move the setting between 0 and 10, shown as 0 %
    // to 100 %.
    if (MinistryOfJusticeManager* laws = Laws()) Up(laws->JailTime);
}

void MinistryOfJusticeUI::JailTimeDown() {
    if (MinistryOfJusticeManager* laws = Laws()) Down(laws->JailTime, 0);
}

void MinistryOfJusticeUI::CurfewUp() {
    // Curfew is a bool, so it is flipped directly and does not go through Toggle, which takes an
    // int.
    if (MinistryOfJusticeManager* laws = Laws()) laws->Curfew = !laws->Curfew;
    UpdateMinistryOfJusticeDisplay();
}

// With only two states, both buttons flip the curfew: pressing down while it is off turns it on.
void MinistryOfJusticeUI::CurfewDown() { CurfewUp(); }

void MinistryOfJusticeUI::FreePress() {
    if (MinistryOfJusticeManager* laws = Laws()) Toggle(laws->FreePress);
    UpdateMinistryOfJusticeDisplay();
}

void MinistryOfJusticeUI::FreeEnterprise() {
    if (MinistryOfJusticeManager* laws = Laws()) Toggle(laws->FreeEnterprise);
    UpdateMinistryOfJusticeDisplay();
}

void MinistryOfJusticeUI::Firearms() {
    if (MinistryOfJusticeManager* laws = Laws()) Toggle(laws->Firearms);
    UpdateMinistryOfJusticeDisplay();
}

void MinistryOfJusticeUI::IdentityCard() {
    if (MinistryOfJusticeManager* laws = Laws()) Toggle(laws->IdentityCard);
    UpdateMinistryOfJusticeDisplay();
}

// A limit below 6 from the scene only rises; inside the range it stays 6 to 10.
void MinistryOfJusticeUI::SpeedLimitUp() {
    if (MinistryOfJusticeManager* laws = Laws()) Up(laws->SpeedLimit);
}

void MinistryOfJusticeUI::SpeedLimitDown() {
    // The floor of 6 keeps the shown limit from being lowered under 60 km/h.
    if (MinistryOfJusticeManager* laws = Laws()) Down(laws->SpeedLimit, 6);
}

void MinistryOfJusticeUI::PoliceWagesUp() {
    if (MinistryOfJusticeManager* laws = Laws()) Up(laws->PoliceWages);
    UpdateMinistryOfJusticeDisplay();
}

void MinistryOfJusticeUI::PoliceWagesDown() {
    // Wages share the jail time's range of 0 to 10, but are redrawn right after the press.
    if (MinistryOfJusticeManager* laws = Laws()) Down(laws->PoliceWages, 0);
    UpdateMinistryOfJusticeDisplay();
}

void MinistryOfJusticeUI::SecretPoliceWagesUp() {
    if (MinistryOfJusticeManager* laws = Laws()) Up(laws->SecretPoliceWages);
    UpdateMinistryOfJusticeDisplay();
}

void MinistryOfJusticeUI::SecretPoliceWagesDown() {
    if (MinistryOfJusticeManager* laws = Laws()) Down(laws->SecretPoliceWages, 0);
    UpdateMinistryOfJusticeDisplay();
}

void MinistryOfJusticeUI::Describe(TypeInfo<MinistryOfJusticeUI>& t) {
    using U = MinistryOfJusticeUI;
    t.Field("MinistryOfJusticeMainUI", &U::MinistryOfJusticeMainUI)
        .Field("JailTimeDisplay", &U::JailTimeDisplay).Field("CurfewDisplay", &U::CurfewDisplay)
        .Field("FreePressDisplay", &U::FreePressDisplay).Field("FreeEnterpriseDisplay", &U::FreeEnterpriseDisplay)
        .Field("FirearmsDisplay", &U::FirearmsDisplay).Field("SpeedLimitDisplay", &U::SpeedLimitDisplay)
        .Field("IdentityCardsDisplay", &U::IdentityCardsDisplay).Field("PoliceWageDisplay", &U::PoliceWageDisplay)
        .Field("SecretPoliceWageDisplay", &U::SecretPoliceWageDisplay).Field("CrimeRateDisplay", &U::CrimeRateDisplay)
        .Field("PoliceOfficersDisplay", &U::PoliceOfficersDisplay).Field("ConvictsDisplay", &U::ConvictsDisplay);
    // The button handlers are registered under text names, so renaming a method means checking
    // whatever refers to it by that name.
    t.Method("UpdateMinistryOfJusticeDisplay", &U::UpdateMinistryOfJusticeDisplay).Method("BackButton", &U::BackButton)
        .Method("JailTimeUp", &U::JailTimeUp).Method("JailTimeDown", &U::JailTimeDown)
        .Method("CurfewUp", &U::CurfewUp).Method("CurfewDown", &U::CurfewDown)
        .Method("FreePress", &U::FreePress).Method("FreeEnterprise", &U::FreeEnterprise)
        .Method("Firearms", &U::Firearms).Method("IdentityCard", &U::IdentityCard)
        .Method("SpeedLimitUp", &U::SpeedLimitUp).Method("SpeedLimitDown", &U::SpeedLimitDown)
        .Method("PoliceWagesUp", &U::PoliceWagesUp).Method("PoliceWagesDown", &U::PoliceWagesDown)
        .Method("SecretPoliceWagesUp", &U::SecretPoliceWagesUp).Method("SecretPoliceWagesDown", &U::SecretPoliceWagesDown);
    t.Routine("MainTimer", &U::MainTimer);
}

REGISTER_COMPONENT(MinistryOfJusticeUI);
