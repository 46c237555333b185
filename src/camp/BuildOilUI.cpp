/*
 * Handles clicks on the oil and water page. A click hands the item number to BuildManagerOil,
 * hides the page and looks up a tip, whose counter in HelpManager decides whether a text is still
 * due. The army checkpoint button goes straight to RoadManager.
 */
#include "camp/BuildOilUI.h"

#include "camp/BuildManagerOil.h"
#include "camp/BuildUI.h"
#include "camp/NumberedButtons.h"
#include "frame/HelpManager.h"
#include "frame/HelpUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "rivals/RoadManager.h"

namespace {

// A button's tip: its counter and the texts shown while the counter is 0 (or less) and then 1.
struct Tip {
    // A pointer to member, so one table can name a different HelpManager counter for each tip
    // while ShowTip handles them all alike.
    int HelpManager::*Counter;
    const char* First;
    const char* Second;                        // none: the tip is shown once
};

const Tip* TipOf(int n) {
    // Static because callers receive pointers into the table, which must outlive this call.
    static const Tip tips[] = {
        {&HelpManager::OilRigExplorationTip, "Use Exploration Rigs to search for resources.", nullptr},
        {&HelpManager::OilRigProductionTip, "Use Production Rigs to extract the resources.", nullptr},
        {&HelpManager::OilManifoldTip, "Hubs increases connection to Pumping Stations", nullptr},
        {&HelpManager::OIlPumpingStationTip, "Pumping Stations transport Oil to Refineries. Build near Oil Wells.",
         "Build near Oil Wells. To increase flow build more closer to nearest Refinery."},
        {&HelpManager::OilTruckTerminalTip, "Use this to extract oil from Wells far from a refinery.", nullptr},
        {&HelpManager::IrrigationTip, "Build near Water Reservoir, Water Hub or near an Oasis.", nullptr},
        {&HelpManager::WaterManifoldTip, "Hubs increases connection to Pumping Stations", nullptr},
        {&HelpManager::WaterPumpingStationTip,
         "Water Pumping Stations transport Water to the nearest Reservoir. Build near Water Wells.",
         "Build near Water Wells. To increase flow build more closer to nearest Reservoir."},
    };
    // Button numbers have gaps, so they are not table indices: button 6 uses entry 4. Buttons
    // without a case, such as 5 and 7, still choose their item but show no tip.
    switch (n) {
    case 1: return &tips[0];
    case 2: return &tips[1];
    case 3: return &tips[2];
    case 4: return &tips[3];
    case 6: return &tips[4];
    case 8: return &tips[5];
    case 9: return &tips[6];
    case 10: return &tips[7];
    default: return nullptr;
    }
}

// The counter rises each time a tip is due, also while help is off and nothing shows.
void ShowTip(const Tip& tip) {
    HelpManager* help = HelpManager::Instance;
    if (!help) return;
    int& counter = help->*tip.Counter;
    // From 0, a tip with two texts shows First, then Second, and its counter stops at 2. A tip
    // without a Second stops at 1, since the null text returns before the increment.
    const char* text = counter <= 0 ? tip.First : (counter == 1 ? tip.Second : nullptr);
    if (!text) return;
    ++counter;
    if (HelpUI::Instance) HelpUI::Instance->SetText(text);
}

} // namespace

void BuildOilUI::BuildButtonOilClick(int n) {
    if (BuildManagerOil::Instance) BuildManagerOil::Instance->SetBuildPrefab(n);
    if (BuildUI::Instance) Show(BuildUI::Instance->BuildOILUI, false);
    if (const Tip* tip = TipOf(n)) ShowTip(*tip);
}

void BuildOilUI::SetupArmyCheckpoint() {
    if (RoadManager::Instance) RoadManager::Instance->SetupArmyCheckPoint();
}

void BuildOilUI::Describe(TypeInfo<BuildOilUI>& t) {
    DescribeNumberedButtons<BuildOilUI, 32>(t, "BuildButtonOilClick");
    t.Method("SetupArmyCheckpoint", &BuildOilUI::SetupArmyCheckpoint);
}

REGISTER_COMPONENT(BuildOilUI);
