/*
 * Writes the government's policies and the nation's population figures into two text panels, and
 * turns button presses into policy changes. The values stay in the managers: each refresh reads
 * them again through their Instance pointers, and nothing is cached here. A press on a level runs
 * Step, which may overshoot the range, then Clamp, which brings it back and redraws; a press on a
 * yes/no policy runs Flip and then redraws. MainTimer repeats the redraw each second for whichever
 * panel is shown, so changes made elsewhere appear too. A manager that does not exist is skipped
 * or read as zero.
 */
#include "government/MinistryOfStateUI.h"

#include <algorithm>
#include <string>

#include "frame/HelpManager.h"
#include "government/MinistryOfOilManager.h"
#include "government/MinistryOfStateManager.h"
#include "government/NationManager.h"
#include "government/PoliceManager.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Show.h"
#include "platform/Text.h"

// Null until OnCreate has run and again after OnDestroy, so users of the pointer have to test it.
MinistryOfStateUI* MinistryOfStateUI::Instance = nullptr;

namespace {

// A label that was not assigned is passed over, so a panel may leave out some of its texts without
// breaking the refresh of the others.
void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// One level stands for ten points: level 7 gives "70%" with the unit "%" and "70 %" with " %". The
// unit brings its own space, and the level is expected to be clamped already.
std::string Percent(int level, const char* unit) { return std::to_string(level * 10) + unit; }
std::string YesNo(bool on) { return on ? "Yes" : "No"; }
// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The cast then drops no
// fraction, but the value must fit an int.
int Round(double value) { return static_cast<int>(NumberFormat::RoundToEven(value, 0)); }

} // namespace

// The component created last owns the pointer.
void MinistryOfStateUI::OnCreate() { Instance = this; }

// Fills both panels once, shown or not, because the routine waits before its first pass and then
// skips hidden panels.
void MinistryOfStateUI::OnStart() {
    StartRoutine("MainTimer");
    UpdateMinistryOfStateUI();
    UpdatePopulationUI();
}

// Clears the pointer only while it still points here; otherwise destroying an old panel would cut
// off a newer one that has taken its place.
void MinistryOfStateUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Runs as a coroutine that hands control back at each wait, so the endless loop does not block the
// game.
Routine MinistryOfStateUI::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        // The two panels are tested separately, as either may be open without the other.
        if (Shown(MinistryOfStateMainUI)) UpdateMinistryOfStateUI();
        if (Shown(PopulationMainUI)) UpdatePopulationUI();
    }
}

// Rewrites every policy label from the manager's current values, so any handler can call it after
// any change. Without a manager the labels keep their last text.
void MinistryOfStateUI::UpdateMinistryOfStateUI() {
    const MinistryOfStateManager* m = MinistryOfStateManager::Instance;
    if (!m) return;
    Write(FoodSubsidyDisplay, Percent(m->Food, "%"));
    Write(HousingSubsidyDisplay, Percent(m->Housing, "%"));
    Write(ElectricitySubsidyDisplay, Percent(m->Electricity, "%"));
    Write(FuelSubsidyDisplay, Percent(m->Fuel, "%"));
    Write(CarsSubsidyDisplay, Percent(m->Cars, "%"));
    Write(WaterSubsidyDisplay, Percent(m->Water, "%"));
    Write(EducationSubsidyDisplay, Percent(m->Education, "%"));
    // The policies put a space before the sign and the subsidies above do not; the unit argument
    // is the sole difference.
    Write(PublicAssemblyPolicyDisplay, Percent(m->PublicAssembly, " %"));
    Write(WelfareCheckPolicyDisplay, Percent(m->WelfareCheck, " %"));
    // Shown as the bare level: 7 reads "7" here, where the other levels would read as 70 percent.
    Write(DressCodePolicyDisplay, std::to_string(m->DressCode));
    Write(ImmigrationPolicyDisplay, Percent(m->Immigration, " %"));
    Write(SatTVPolicyDisplay, YesNo(m->SatTV));
    Write(MultinationalsPolicyDisplay, YesNo(m->Multinationals));
    Write(PrivateVehiclesPolicyDisplay, YesNo(m->PrivateVehicles));
}

// Needs the nation's manager and leaves the panel untouched without it. The army, police and oil
// managers are optional, and their counts fall back to 0.
void MinistryOfStateUI::UpdatePopulationUI() {
    const NationManager* nation = NationManager::Instance;
    if (!nation) return;
    Write(PopTotDisplay, NumberFormat::General(nation->PopulationTotal));
    // Pointers to the label references, so that label i can be paired with region i in one loop
    // without copying the references.
    const Ref<Text>* regions[] = {&PopulationRegion0, &PopulationRegion1, &PopulationRegion2};
    for (std::size_t i = 0; i < 3; ++i) {
        // A region missing from the list blanks its label instead of leaving an old number there:
        // with two regions listed, the third label becomes empty.
        Write(*regions[i], i < nation->PopulationRegion.size() ? std::to_string(nation->PopulationRegion[i]) : "");
    }
    // Before 1969 the nation starts with nobody: its working-age share reads 0 %.
    const int share = nation->PopulationTotal > 0.f
                          ? Round(static_cast<double>(nation->WorkingAgePopulation) / nation->PopulationTotal * 100.0)
                          : 0;
    // Head count first, then the rounded share: 5000 of 12000 is 41.67 percent and reads "5000 (42
    // %)".
    Write(WorkingAgePop, std::to_string(nation->WorkingAgePopulation) + " (" + std::to_string(share) + " %)");
    // The yearly rate is a fraction and is shown as people, not as a percentage: 0.03 on a
    // population of 2000000 reads "60000".
    Write(GrowthRateDisplay, std::to_string(Round(static_cast<double>(nation->PopulationGrowthRatePA) * nation->PopulationTotal)));
    // The unemployment rate is printed as stored, with one decimal and no factor of 100, unlike
    // the working-age share: a stored 12.5 reads "(12.5 %)".
    Write(Unemployed, std::to_string(nation->Unemployed) + " (" + NumberFormat::Format(nation->UnemploymentRate, "0.0") + " %)");
    const RegimeStrategyManager* forces = RegimeStrategyManager::Instance;
    Write(Military, std::to_string(forces ? forces->SoldiersDeployedTotal : 0));
    const PoliceManager* police = PoliceManager::Instance;
    // Counts the entries of the officers' list; no separate total is kept for them here.
    Write(Police, std::to_string(police ? police->PoliceOfficers.size() : 0));
    const MinistryOfOilManager* oil = MinistryOfOilManager::Instance;
    Write(OilWorkers, std::to_string(oil ? oil->OilWorkersHired : 0));
    Write(ConstructionWorkers, std::to_string(nation->ConstructionWorkers));
    Write(GovernmentWorkers, std::to_string(nation->GovernmentWorkers));
    Write(PrivateEnterpriseWorkers, "");
}

// Refreshes before showing, since the timer passes over a hidden panel and its figures may be old
// by now.
void MinistryOfStateUI::PopulationButton() {
    Log::Write("CLIKC");
    UpdatePopulationUI();
    Show(PopulationMainUI, true);
    // The click is counted for the help system on each press, even when the panel is already open.
    if (HelpManager::Instance) ++HelpManager::Instance->TopLeftIconsClicked;
}

// Hides both panels whichever is open, which also ends their refreshes by the timer.
void MinistryOfStateUI::BackButton() {
    Show(MinistryOfStateMainUI, false);
    Show(PopulationMainUI, false);
}

// The pointer to member names the level to change, so one function serves every stepper. It does
// not check the range: from 10 a step up leaves 11, so Clamp on the same level must follow before
// anything else reads it.
void MinistryOfStateUI::Step(int MinistryOfStateManager::*level, int delta) {
    if (MinistryOfStateManager::Instance) MinistryOfStateManager::Instance->*level += delta;
}

// Second half of a press: limits the level to 0..10 and redraws the panel, so that 11 goes back to
// 10 and -1 to 0. Without a manager the redraw returns at once as well.
void MinistryOfStateUI::Clamp(int MinistryOfStateManager::*level) {
    if (MinistryOfStateManager* m = MinistryOfStateManager::Instance) m->*level = std::clamp(m->*level, 0, 10);
    UpdateMinistryOfStateUI();
}

// Only turns the flag over; the callers redraw the panel themselves.
void MinistryOfStateUI::Flip(bool MinistryOfStateManager::*flag) {
    if (MinistryOfStateManager* m = MinistryOfStateManager::Instance) m->*flag = !(m->*flag);
}

// The pattern of all the level steppers: change by one, then let the matching update method clamp
// and redraw. At level 10 the value is 11 for a moment, returns to 10, and the label stays at
// "100%".
void MinistryOfStateUI::FoodButtonUp() {
    Step(&MinistryOfStateManager::Food, 1);
    FoodButtonUpDate();
}
// At level 0 the step gives -1 and the clamp restores 0, so a further press down has no effect.
void MinistryOfStateUI::FoodButtonDown() {
    Step(&MinistryOfStateManager::Food, -1);
    FoodButtonUpDate();
}
// Can also be called by itself, as it is registered by name; with the level already in range it
// just redraws.
void MinistryOfStateUI::FoodButtonUpDate() { Clamp(&MinistryOfStateManager::Food); }
void MinistryOfStateUI::HousingButtonUp() {
    Step(&MinistryOfStateManager::Housing, 1);
    HousingButtonUpDate();
}
void MinistryOfStateUI::HousingButtonDown() {
    Step(&MinistryOfStateManager::Housing, -1);
    HousingButtonUpDate();
}
void MinistryOfStateUI::HousingButtonUpDate() { Clamp(&MinistryOfStateManager::Housing); }
void MinistryOfStateUI::ElectricityButtonUp() {
    Step(&MinistryOfStateManager::Electricity, 1);
    ElectricityButtonUpDate();
}
void MinistryOfStateUI::ElectricityButtonDown() {
    Step(&MinistryOfStateManager::Electricity, -1);
    ElectricityButtonUpDate();
}
void MinistryOfStateUI::ElectricityButtonUpDate() { Clamp(&MinistryOfStateManager::Electricity); }
void MinistryOfStateUI::FuelButtonUp() {
    Step(&MinistryOfStateManager::Fuel, 1);
    FuelButtonUpDate();
}
void MinistryOfStateUI::FuelButtonDown() {
    Step(&MinistryOfStateManager::Fuel, -1);
    FuelButtonUpDate();
}
void MinistryOfStateUI::FuelButtonUpDate() { Clamp(&MinistryOfStateManager::Fuel); }
void MinistryOfStateUI::CarsButtonUp() {
    Step(&MinistryOfStateManager::Cars, 1);
    CarsButtonUpDate();
}
void MinistryOfStateUI::CarsButtonDown() {
    Step(&MinistryOfStateManager::Cars, -1);
    CarsButtonUpDate();
}
void MinistryOfStateUI::CarsButtonUpDate() { Clamp(&MinistryOfStateManager::Cars); }
void MinistryOfStateUI::WaterButtonUp() {
    Step(&MinistryOfStateManager::Water, 1);
    WaterButtonUpDate();
}
void MinistryOfStateUI::WaterButtonDown() {
    Step(&MinistryOfStateManager::Water, -1);
    WaterButtonUpDate();
}
void MinistryOfStateUI::WaterButtonUpDate() { Clamp(&MinistryOfStateManager::Water); }
void MinistryOfStateUI::EducationButtonUp() {
    Step(&MinistryOfStateManager::Education, 1);
    EducationButtonUpDate();
}
void MinistryOfStateUI::EducationButtonDown() {
    Step(&MinistryOfStateManager::Education, -1);
    EducationButtonUpDate();
}
void MinistryOfStateUI::EducationButtonUpDate() { Clamp(&MinistryOfStateManager::Education); }
void MinistryOfStateUI::PublicAssemblyButtonUp() {
    Step(&MinistryOfStateManager::PublicAssembly, 1);
    PublicAssemblyButtonUpdate();
}
void MinistryOfStateUI::PublicAssemblyButtonDown() {
    Step(&MinistryOfStateManager::PublicAssembly, -1);
    PublicAssemblyButtonUpdate();
}
// Spelled Update here and UpDate in the subsidy steppers. Describe registers both spellings as
// strings, so a rename has to be made there too.
void MinistryOfStateUI::PublicAssemblyButtonUpdate() { Clamp(&MinistryOfStateManager::PublicAssembly); }
void MinistryOfStateUI::WelfareCheckButtonUp() {
    Step(&MinistryOfStateManager::WelfareCheck, 1);
    WelfareCheckButtonUpdate();
}
void MinistryOfStateUI::WelfareCheckButtonDown() {
    Step(&MinistryOfStateManager::WelfareCheck, -1);
    WelfareCheckButtonUpdate();
}
void MinistryOfStateUI::WelfareCheckButtonUpdate() { Clamp(&MinistryOfStateManager::WelfareCheck); }
// One press moves this label by 1, not by ten points, because the level is written without
// Percent.
void MinistryOfStateUI::DressCodeButtonUp() {
    Step(&MinistryOfStateManager::DressCode, 1);
    DressCodeButtonUpdate();
}
void MinistryOfStateUI::DressCodeButtonDown() {
    Step(&MinistryOfStateManager::DressCode, -1);
    DressCodeButtonUpdate();
}
void MinistryOfStateUI::DressCodeButtonUpdate() { Clamp(&MinistryOfStateManager::DressCode); }
void MinistryOfStateUI::ImmigrationButtonUp() {
    Step(&MinistryOfStateManager::Immigration, 1);
    ImmigrationButtonUpdate();
}
void MinistryOfStateUI::ImmigrationButtonDown() {
    Step(&MinistryOfStateManager::Immigration, -1);
    ImmigrationButtonUpdate();
}
void MinistryOfStateUI::ImmigrationButtonUpdate() { Clamp(&MinistryOfStateManager::Immigration); }
// Turns the policy over instead of setting it to yes, so two presses restore the first state.
void MinistryOfStateUI::SatTVButtonUp() {
    Flip(&MinistryOfStateManager::SatTV);
    UpdateMinistryOfStateUI();
}
// Does the same as the up button: with two states, either direction leads to the other one.
void MinistryOfStateUI::SatTVButtonDown() {
    Flip(&MinistryOfStateManager::SatTV);
    UpdateMinistryOfStateUI();
}
// A bool has no range to clamp, so the update step is just the redraw.
void MinistryOfStateUI::SatTVButtonUpdate() { UpdateMinistryOfStateUI(); }
void MinistryOfStateUI::MultinationalsButtonUp() {
    Flip(&MinistryOfStateManager::Multinationals);
    UpdateMinistryOfStateUI();
}
void MinistryOfStateUI::MultinationalsButtonDown() {
    Flip(&MinistryOfStateManager::Multinationals);
    UpdateMinistryOfStateUI();
}
void MinistryOfStateUI::MultinationalsButtonUpdate() { UpdateMinistryOfStateUI(); }
void MinistryOfStateUI::PrivateVehiclesButtonUp() {
    Flip(&MinistryOfStateManager::PrivateVehicles);
    UpdateMinistryOfStateUI();
}
void MinistryOfStateUI::PrivateVehiclesButtonDown() {
    Flip(&MinistryOfStateManager::PrivateVehicles);
    UpdateMinistryOfStateUI();
}
void MinistryOfStateUI::PrivateVehiclesButtonUpdate() { UpdateMinistryOfStateUI(); }
// Ties each field and method to a name in a string. The compiler does not check these strings
// against the members, so renaming a member means changing its entry by hand.
void MinistryOfStateUI::Describe(TypeInfo<MinistryOfStateUI>& t) {
    using U = MinistryOfStateUI;
    t.Field("MinistryOfStateMainUI", &U::MinistryOfStateMainUI);
    t.Field("PopulationMainUI", &U::PopulationMainUI);
    t.Field("PublicAssemblyPolicyDisplay", &U::PublicAssemblyPolicyDisplay);
    t.Field("SatTVPolicyDisplay", &U::SatTVPolicyDisplay);
    t.Field("WelfareCheckPolicyDisplay", &U::WelfareCheckPolicyDisplay);
    t.Field("DressCodePolicyDisplay", &U::DressCodePolicyDisplay);
    t.Field("MultinationalsPolicyDisplay", &U::MultinationalsPolicyDisplay);
    t.Field("PrivateVehiclesPolicyDisplay", &U::PrivateVehiclesPolicyDisplay);
    t.Field("ImmigrationPolicyDisplay", &U::ImmigrationPolicyDisplay);
    t.Field("FoodSubsidyDisplay", &U::FoodSubsidyDisplay);
    t.Field("HousingSubsidyDisplay", &U::HousingSubsidyDisplay);
    t.Field("ElectricitySubsidyDisplay", &U::ElectricitySubsidyDisplay);
    t.Field("FuelSubsidyDisplay", &U::FuelSubsidyDisplay);
    t.Field("CarsSubsidyDisplay", &U::CarsSubsidyDisplay);
    t.Field("WaterSubsidyDisplay", &U::WaterSubsidyDisplay);
    t.Field("EducationSubsidyDisplay", &U::EducationSubsidyDisplay);
    t.Field("PopTotDisplay", &U::PopTotDisplay);
    t.Field("PopulationRegion0", &U::PopulationRegion0);
    t.Field("PopulationRegion1", &U::PopulationRegion1);
    t.Field("PopulationRegion2", &U::PopulationRegion2);
    t.Field("WorkingAgePop", &U::WorkingAgePop);
    t.Field("GrowthRateDisplay", &U::GrowthRateDisplay);
    t.Field("Unemployed", &U::Unemployed);
    t.Field("Military", &U::Military);
    t.Field("Police", &U::Police);
    t.Field("OilWorkers", &U::OilWorkers);
    t.Field("ConstructionWorkers", &U::ConstructionWorkers);
    t.Field("GovernmentWorkers", &U::GovernmentWorkers);
    t.Field("PrivateEnterpriseWorkers", &U::PrivateEnterpriseWorkers);
    // The button handlers are registered without arguments. Step, Clamp and Flip, which need to be
    // told the policy, are left out and reached through the handlers.
    t.Method("UpdateMinistryOfStateUI", &U::UpdateMinistryOfStateUI);
    t.Method("UpdatePopulationUI", &U::UpdatePopulationUI);
    t.Method("PopulationButton", &U::PopulationButton);
    t.Method("BackButton", &U::BackButton);
    t.Method("FoodButtonUp", &U::FoodButtonUp);
    t.Method("FoodButtonDown", &U::FoodButtonDown);
    t.Method("FoodButtonUpDate", &U::FoodButtonUpDate);
    t.Method("HousingButtonUp", &U::HousingButtonUp);
    t.Method("HousingButtonDown", &U::HousingButtonDown);
    t.Method("HousingButtonUpDate", &U::HousingButtonUpDate);
    t.Method("ElectricityButtonUp", &U::ElectricityButtonUp);
    t.Method("ElectricityButtonDown", &U::ElectricityButtonDown);
    t.Method("ElectricityButtonUpDate", &U::ElectricityButtonUpDate);
    t.Method("FuelButtonUp", &U::FuelButtonUp);
    t.Method("FuelButtonDown", &U::FuelButtonDown);
    t.Method("FuelButtonUpDate", &U::FuelButtonUpDate);
    t.Method("CarsButtonUp", &U::CarsButtonUp);
    t.Method("CarsButtonDown", &U::CarsButtonDown);
    t.Method("CarsButtonUpDate", &U::CarsButtonUpDate);
    t.Method("WaterButtonUp", &U::WaterButtonUp);
    t.Method("WaterButtonDown", &U::WaterButtonDown);
    t.Method("WaterButtonUpDate", &U::WaterButtonUpDate);
    t.Method("EducationButtonUp", &U::EducationButtonUp);
    t.Method("EducationButtonDown", &U::EducationButtonDown);
    t.Method("EducationButtonUpDate", &U::EducationButtonUpDate);
    t.Method("PublicAssemblyButtonUp", &U::PublicAssemblyButtonUp);
    t.Method("PublicAssemblyButtonDown", &U::PublicAssemblyButtonDown);
    t.Method("PublicAssemblyButtonUpdate", &U::PublicAssemblyButtonUpdate);
    t.Method("WelfareCheckButtonUp", &U::WelfareCheckButtonUp);
    t.Method("WelfareCheckButtonDown", &U::WelfareCheckButtonDown);
    t.Method("WelfareCheckButtonUpdate", &U::WelfareCheckButtonUpdate);
    t.Method("DressCodeButtonUp", &U::DressCodeButtonUp);
    t.Method("DressCodeButtonDown", &U::DressCodeButtonDown);
    t.Method("DressCodeButtonUpdate", &U::DressCodeButtonUpdate);
    t.Method("ImmigrationButtonUp", &U::ImmigrationButtonUp);
    t.Method("ImmigrationButtonDown", &U::ImmigrationButtonDown);
    t.Method("ImmigrationButtonUpdate", &U::ImmigrationButtonUpdate);
    t.Method("SatTVButtonUp", &U::SatTVButtonUp);
    t.Method("SatTVButtonDown", &U::SatTVButtonDown);
    t.Method("SatTVButtonUpdate", &U::SatTVButtonUpdate);
    t.Method("MultinationalsButtonUp", &U::MultinationalsButtonUp);
    t.Method("MultinationalsButtonDown", &U::MultinationalsButtonDown);
    t.Method("MultinationalsButtonUpdate", &U::MultinationalsButtonUpdate);
    t.Method("PrivateVehiclesButtonUp", &U::PrivateVehiclesButtonUp);
    t.Method("PrivateVehiclesButtonDown", &U::PrivateVehiclesButtonDown);
    t.Method("PrivateVehiclesButtonUpdate", &U::PrivateVehiclesButtonUpdate);
    // Must keep the same string that OnStart passes to StartRoutine.
    t.Routine("MainTimer", &U::MainTimer);
}

REGISTER_COMPONENT(MinistryOfStateUI);
