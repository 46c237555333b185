/*
 * Fills and opens the plot and building panels from BuildingManager's ActivePlot and
 * ActiveBuilding, and turns button clicks into changes to them. Both update methods go through one
 * Readout and Write, so plots and buildings show the same four lines. The up and down clicks step
 * the plot's type through SetPlotType; the demolish clicks lower the nation's population and take
 * the place off the registry before removing it. Without a registry or a suitable place, the
 * updates and clicks do nothing.
 */
#include "nation/PlotUI.h"

#include <cmath>

#include "government/NationManager.h"
#include "nation/BuildingControl.h"
#include "nation/BuildingManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/PlotControl.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/World.h"

PlotUI* PlotUI::Instance = nullptr;

namespace {

// Null marks a type the panel has no name for, such as 2 or 6; SetPlotType refuses those and
// UpdatePlotUI leaves the old text.
const char* PanelName(int type) {
    switch (type) {
    case 0: return "Any";
    case 1: return "Trad.";
    case 4: return "Social";
    case 5: return "Luxury";
    case 10: return "Tents";
    default: return nullptr;
    }
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// The value is already in percent: 75 shows as 75%, with no scaling.
std::string Percent(float value) { return std::to_string(economy::RoundEven(value)) + "%"; }

// The share of the nation's people who live in this many places; none while nothing is housed.
int ResidentsNow(int residents) {
    const NationManager* nation = NationManager::Instance;
    if (!nation || nation->HousingCapacity < 1.f) return 0;
    // 80 places with a population of 500 and a capacity of 1000 show 40 residents. The finite test
    // matters because turning an infinite or NaN value into an int has no defined result.
    const double now = static_cast<double>(residents) * nation->PopulationTotal / nation->HousingCapacity;
    return std::isfinite(now) ? economy::RoundEven(now) : 0;
}

// Holds references to the panel's own fields, so it must not outlive the PlotUI; here it lives for
// one update only.
struct Readout {
    const Ref<Text>& Water;
    const Ref<Text>& Electricity;
    const Ref<Text>& Security;
    const Ref<Text>& Residents;
};

// Works for any type with these field names, which lets PlotControl and BuildingControl share it.
template <typename Place> void Write(const Readout& to, const Place& from) {
    SetText(to.Water, Percent(from.Water));
    SetText(to.Electricity, Percent(from.Electricity));
    SetText(to.Security, "?");
    SetText(to.Residents, std::to_string(ResidentsNow(from.Residents)));
}

BuildingManager* Registry() { return BuildingManager::Instance; }

} // namespace

void PlotUI::OnCreate() { Instance = this; }

void PlotUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlotUI::OpenPlotUI() {
    UpdatePlotUI();
    Show(PlotMainUI, true);
}

void PlotUI::ClosePlotUI() { Show(PlotMainUI, false); }

void PlotUI::OpenHouseUI() {
    UpdateHouseUI();
    Show(BuildingUI, true);
}

void PlotUI::CloseHouseUI() { Show(BuildingUI, false); }

void PlotUI::UpdatePlotUI() {
    const BuildingManager* registry = Registry();
    if (!registry) return;
    const Readout plotTexts{PlotWaterDisplay, PlotElectricityDisplay, PlotSecurityDisplay, PlotResidentsDisplay};
    // An active plot wins over an active building. With only a building, its figures go into the
    // plot lines and the building panel opens too.
    if (const PlotControl* plot = registry->ActivePlot.Get()) {
        Write(plotTexts, *plot);
        if (const char* name = PanelName(plot->PlotType)) SetText(BuildingTypeDisplay, name);
    } else if (const BuildingControl* building = registry->ActiveBuilding.Get()) {
        Write(plotTexts, *building);
        Show(BuildingUI, true);
    }
}

void PlotUI::UpdateHouseUI() {
    const BuildingManager* registry = Registry();
    const BuildingControl* building = registry ? registry->ActiveBuilding.Get() : nullptr;
    if (!building) return;
    Write({HouseWaterDisplay, HouseElectricityDisplay, HouseSecurityDisplay, HouseResidentsDisplay}, *building);
    Show(BuildingUI, true);
}

void PlotUI::SetPlotType(int plottype) {
    const char* name = PanelName(plottype);
    const BuildingManager* registry = Registry();
    // An unnamed type or a missing plot is turned away before anything changes, so the text and
    // PlotType stay in step.
    if (!name || !registry || !registry->ActivePlot) return;
    SetText(BuildingTypeDisplay, name);
    registry->ActivePlot->PlotType = plottype;
}

void PlotUI::BuildingTypeUpClick() {
    const BuildingManager* registry = Registry();
    if (!registry || !registry->ActivePlot || registry->ActiveBuilding) return;
    // The order runs 0, 1, 4, 5 and back to 0; 10 also goes to 0. Types 2 and 6 stay as they are,
    // and no step leads to 10.
    switch (registry->ActivePlot->PlotType) {
    case 0: SetPlotType(1); break;
    case 1: SetPlotType(4); break;
    case 4: SetPlotType(5); break;
    case 5: case 10: SetPlotType(0); break;
    default: break;
    }
}

void PlotUI::BuildingTypeDownClick() {
    const BuildingManager* registry = Registry();
    if (!registry || !registry->ActivePlot || registry->ActiveBuilding) return;
    // The same ring backwards, so 0 goes to 5. Type 10 also goes to 5, and neither button leads
    // back to tents.
    switch (registry->ActivePlot->PlotType) {
    case 0: case 10: SetPlotType(5); break;
    case 5: SetPlotType(4); break;
    case 4: SetPlotType(1); break;
    case 1: SetPlotType(0); break;
    default: break;
    }
}

void PlotUI::DestroyBuildingClick() {
    BuildingManager* registry = Registry();
    BuildingControl* building = registry ? registry->ActiveBuilding.Get() : nullptr;
    if (!building) return;
    // The population falls by the full Residents figure, not the scaled number ResidentsNow shows.
    if (NationManager::Instance) NationManager::Instance->PopulationTotal -= static_cast<float>(building->Residents);
    // Off the list before Destroy, so the registry doesn't keep a destroyed building.
    economy::Remove(registry->BuildingsRegion0, building);
    Destroy(&building->GetObject());
}

void PlotUI::DestroyTentsClick() {
    BuildingManager* registry = Registry();
    if (!registry) return;
    BuildingControl* camp = registry->ActiveBuilding.Get();
    // With a house active, or nothing, the camp near the player is used instead; the next line
    // also covers finding none.
    if (!camp || camp->Type != 10) camp = registry->TentCampNearPlayer().Get();
    if (!camp || camp->Type != 10) return;    // houses are demolished by the other button
    if (NationManager::Instance) NationManager::Instance->PopulationTotal -= static_cast<float>(camp->Residents);
    economy::Remove(registry->BuildingsRegion0, camp);
    camp->SelfDestructTentCamp();
}

void PlotUI::Describe(TypeInfo<PlotUI>& t) {
    using U = PlotUI;
    t.Field("PlotMainUI", &U::PlotMainUI).Field("BuildingUI", &U::BuildingUI)
        .Field("PlotWaterDisplay", &U::PlotWaterDisplay).Field("PlotElectricityDisplay", &U::PlotElectricityDisplay)
        .Field("PlotSecurityDisplay", &U::PlotSecurityDisplay).Field("PlotResidentsDisplay", &U::PlotResidentsDisplay)
        .Field("HouseWaterDisplay", &U::HouseWaterDisplay).Field("HouseElectricityDisplay", &U::HouseElectricityDisplay)
        .Field("HouseSecurityDisplay", &U::HouseSecurityDisplay).Field("HouseResidentsDisplay", &U::HouseResidentsDisplay)
        .Field("BuildingTypeDisplay", &U::BuildingTypeDisplay);
    t.Method("OpenPlotUI", &U::OpenPlotUI).Method("ClosePlotUI", &U::ClosePlotUI).Method("OpenHouseUI", &U::OpenHouseUI)
        .Method("CloseHouseUI", &U::CloseHouseUI).Method("BuildingTypeUpClick", &U::BuildingTypeUpClick)
        .Method("BuildingTypeDownClick", &U::BuildingTypeDownClick)
        .Method("DestroyBuildingClick", &U::DestroyBuildingClick).Method("DestroyTentsClick", &U::DestroyTentsClick)
        .Method("UpdatePlotUI", &U::UpdatePlotUI).Method("UpdateHouseUI", &U::UpdateHouseUI);
}

REGISTER_COMPONENT(PlotUI);
