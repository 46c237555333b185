/*
 * Fills the crop field panel from the field held in AgricultureManager::ActiveFarmField, turning
 * its numbers into words and whole figures. FarmFieldControl sets that field and then calls Open,
 * which writes the text once as the panel is shown; with no active field the old text stays.
 */
#include "nation/FarmFieldUI.h"

#include <string>

#include "nation/AgricultureManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/FarmFieldControl.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"

FarmFieldUI* FarmFieldUI::Instance = nullptr;

namespace {

const char* FieldName(int type) {
    switch (type) {
    case 1: return "Wheat Field";
    case 2: return "Chickpea Field";
    case 3: return "Mint Field";
    default: return "";
    }
}

const char* ClimateName(float climate) {
    // A higher figure is cooler, and each bound is strict. A field at z 5000 has 15000 / 20000 =
    // 0.75 and reads Warm; exactly 0.8 is Warm too.
    if (climate > 0.8f) return "Climate: Temperate";
    if (climate > 0.6f) return "Climate: Warm";
    if (climate > 0.4f) return "Climate: Hot";
    if (climate > 0.2f) return "Climate: Very Hot";
    return "Climate: Extreme";
}

} // namespace

void FarmFieldUI::OnCreate() { Instance = this; }

void FarmFieldUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FarmFieldUI::Open(bool shown) {
    Show(FarmFieldMainUI, shown);
    if (shown) UpdateFarmFieldUI();
}

void FarmFieldUI::UpdateFarmFieldUI() {
    const FarmFieldControl* field = AgricultureManager::Instance ? AgricultureManager::Instance->ActiveFarmField.Get() : nullptr;
    if (!field) return;
    if (FarmName) FarmName->Value = FieldName(field->FieldType);
    if (Production) Production->Value = "Production: " + std::to_string(economy::RoundEven(field->Production));
    if (Climate) Climate->Value = ClimateName(field->Climate);
    // The fraction becomes a percentage with halves to even: 0.625 gives 62.5 and shows 62%.
    if (SoilMoisture) SoilMoisture->Value = "Moisture: " + std::to_string(economy::RoundEven(field->Moisture * 100.f)) + "%";
}

void FarmFieldUI::Describe(TypeInfo<FarmFieldUI>& t) {
    using U = FarmFieldUI;
    t.Field("FarmFieldMainUI", &U::FarmFieldMainUI).Field("FarmName", &U::FarmName).Field("Production", &U::Production)
        .Field("Climate", &U::Climate).Field("SoilMoisture", &U::SoilMoisture);
    t.Method("UpdateFarmFieldUI", &U::UpdateFarmFieldUI);
}

REGISTER_COMPONENT(FarmFieldUI);
