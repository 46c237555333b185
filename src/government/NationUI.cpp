#include "government/NationUI.h"

#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "platform/Describe.h"
#include "platform/Text.h"

NationUI* NationUI::Instance = nullptr;

void NationUI::OnCreate() { Instance = this; }

void NationUI::OnStart() { StartRoutine("MainTimer"); }

void NationUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NationUI::UpdateRegionDisplay() {
    const CityControl* city = CityManager::Instance ? CityManager::Instance->CityNear.Get() : nullptr;
    if (!city) return;
    if (RegionNameDisplay) RegionNameDisplay->Value = city->Name;
    if (RegionPopulationDisplay) RegionPopulationDisplay->Value = "Pop: " + std::to_string(city->Population);
}

Routine NationUI::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        UpdateRegionDisplay();
    }
}

void NationUI::Describe(TypeInfo<NationUI>& t) {
    t.Field("RegionNameDisplay", &NationUI::RegionNameDisplay)
        .Field("RegionPopulationDisplay", &NationUI::RegionPopulationDisplay)
        .Field("WhiteColor", &NationUI::WhiteColor)
        .Field("RebelColor", &NationUI::RebelColor)
        .Field("TunColor", &NationUI::TunColor)
        .Field("AlgColor", &NationUI::AlgColor)
        .Field("NirColor", &NationUI::NirColor)
        .Field("ChaColor", &NationUI::ChaColor)
        .Field("SudColor", &NationUI::SudColor)
        .Field("EgyColor", &NationUI::EgyColor);
    t.Method("UpdateRegionDisplay", &NationUI::UpdateRegionDisplay);
    t.Routine("MainTimer", &NationUI::MainTimer);
}

REGISTER_COMPONENT(NationUI);
