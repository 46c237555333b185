/*
 * Copies figures from the managers into the HUD's text objects. OnCreate writes the version line
 * once, and OnFrame then calls UpdateUI, which reads each manager directly and passes the city
 * lines on to UpdateRegionDisplay. Nothing is cached or compared, so the texts follow the
 * managers' current values, and a manager that is absent leaves its text as it was.
 */
#include "government/NationUI.h"

#include <string>

#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "government/RegimeStrategyManager.h"
#include "nation/AgricultureManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/OilManager.h"
#include "nation/WaterManager.h"
#include "platform/Application.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/Text.h"

NationUI* NationUI::Instance = nullptr;

namespace {

// An unassigned text is skipped, so a scene may leave out displays without the callers having to
// check.
void Write(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// Goes through a whole number because std::to_string on a double prints six decimals, such as
// 12.000000. Rounding comes before the cast, which would otherwise cut the fraction off.
std::string Whole(double value) { return std::to_string(static_cast<long long>(NumberFormat::RoundToEven(value, 0))); }

} // namespace

void NationUI::OnCreate() {
    Instance = this;
    Write(PreAlphaTestDisplay, "Quelmira v" + Application::Version());
}

// Clears the pointer only if no newer HUD has taken it over.
void NationUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NationUI::OnFrame() { UpdateUI(); }

void NationUI::UpdateUI() {
    const NationManager* nation = NationManager::Instance;
    if (const NationalBankManager* bank = NationalBankManager::Instance) Write(DinarsDisplay, "Ð " + Whole(bank->Dinars) + "M");
    if (nation) Write(PopulationTotalDisplay, NumberFormat::General(nation->PopulationTotal));
    if (const RegimeStrategyManager* forces = RegimeStrategyManager::Instance)
        Write(SoldiersTotalDisplay, std::to_string(forces->SoldiersDeployedTotal));
    if (const OilManager* oil = OilManager::Instance) Write(OilStoredDisplay, Whole(oil->OilStoredTotal));
    // The stored loyalty is a fraction, so 0.5 is shown as "Loyalty: 50 %".
    if (nation) Write(RegionLoyaltyDisplay, "Loyalty: " + Whole(static_cast<double>(nation->NationalRegimeLoyalty) * 100.0) + " %");
    UpdateRegionDisplay();
    if (const AgricultureManager* farms = AgricultureManager::Instance) Write(WheatStoredDisplay, Whole(farms->WheatStoredTotal));
    if (const WaterManager* water = WaterManager::Instance) Write(WaterStoredDisplay, Whole(water->WaterStoredTotal));
}

// Without a city registry or a nearest city it returns early, and the name and population of the
// last city stay on screen.
void NationUI::UpdateRegionDisplay() {
    const CityControl* city = CityManager::Instance ? CityManager::Instance->CityNear.Get() : nullptr;
    if (!city) return;
    Write(RegionNameDisplay, city->Name);
    Write(RegionPopulationDisplay, "Pop: " + std::to_string(city->Population));
}

void NationUI::Describe(TypeInfo<NationUI>& t) {
    using U = NationUI;
    t.Field("PreAlphaTestDisplay", &U::PreAlphaTestDisplay)
        .Field("DinarsDisplay", &U::DinarsDisplay)
        .Field("PopulationTotalDisplay", &U::PopulationTotalDisplay)
        .Field("SoldiersTotalDisplay", &U::SoldiersTotalDisplay)
        .Field("OilStoredDisplay", &U::OilStoredDisplay)
        .Field("RegionLoyaltyDisplay", &U::RegionLoyaltyDisplay)
        .Field("RegionNameDisplay", &U::RegionNameDisplay)
        .Field("RegionPopulationDisplay", &U::RegionPopulationDisplay)
        .Field("WheatStoredDisplay", &U::WheatStoredDisplay)
        .Field("WaterStoredDisplay", &U::WaterStoredDisplay)
        .Field("WhiteColor", &U::WhiteColor)
        .Field("RebelColor", &U::RebelColor)
        .Field("QuelmiraColor", &U::QuelmiraColor)
        .Field("TunColor", &U::TunColor)
        .Field("AlgColor", &U::AlgColor)
        .Field("NirColor", &U::NirColor)
        .Field("ChaColor", &U::ChaColor)
        .Field("SudColor", &U::SudColor)
        .Field("EgyColor", &U::EgyColor)
        .Field("USAColor", &U::USAColor)
        .Field("RoyalistRegimeColor", &U::RoyalistRegimeColor);
    t.Method("UpdateUI", &U::UpdateUI).Method("UpdateRegionDisplay", &U::UpdateRegionDisplay);
}

REGISTER_COMPONENT(NationUI);
