/*
 * Shows the list sizes of the collective held in AgricultureManager::ActiveFarmCollective. Open
 * switches the panel and, when showing it, writes the lines once; a later recount appears only
 * when UpdateFarmCollectiveUI runs again. The caller must set the active collective before
 * opening, or the old text stays.
 */
#include "nation/FarmCollectiveUI.h"

#include <string>

#include "nation/AgricultureManager.h"
#include "nation/FarmCollectiveControl.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"

FarmCollectiveUI* FarmCollectiveUI::Instance = nullptr;

void FarmCollectiveUI::OnCreate() { Instance = this; }

void FarmCollectiveUI::OnDestroy() {
    // A newer panel may have taken Instance over by then, and its pointer must survive.
    if (Instance == this) Instance = nullptr;
}

void FarmCollectiveUI::Open(bool shown) {
    Show(FarmCollectiveMainUI, shown);
    if (shown) UpdateFarmCollectiveUI();
}

void FarmCollectiveUI::UpdateFarmCollectiveUI() {
    const FarmCollectiveControl* farm =
        AgricultureManager::Instance ? AgricultureManager::Instance->ActiveFarmCollective.Get() : nullptr;
    if (!farm) return;
    const auto write = [](const Ref<Text>& line, const char* label, std::size_t count) {
        // A line that is not set is skipped; an empty list writes a zero, such as "Mint Fields:
        // 0".
        if (line) line->Value = label + std::to_string(count);
    };
    write(IrrigatedFieldsNear, "Irrigated Fields: ", farm->IrrigtatedFieldsNear.size());
    write(WheatFieldsNear, "Wheat Fields: ", farm->WheatFieldsNear.size());
    write(ChickpeaFieldsNear, "Chickpea Fields: ", farm->ChickpeaFieldsNear.size());
    write(MintFieldsNear, "Mint Fields: ", farm->MintFieldsNear.size());
}

void FarmCollectiveUI::Describe(TypeInfo<FarmCollectiveUI>& t) {
    using U = FarmCollectiveUI;
    t.Field("FarmCollectiveMainUI", &U::FarmCollectiveMainUI).Field("IrrigatedFieldsNear", &U::IrrigatedFieldsNear)
        .Field("WheatFieldsNear", &U::WheatFieldsNear).Field("ChickpeaFieldsNear", &U::ChickpeaFieldsNear)
        .Field("MintFieldsNear", &U::MintFieldsNear);
    t.Method("UpdateFarmCollectiveUI", &U::UpdateFarmCollectiveUI);
}

REGISTER_COMPONENT(FarmCollectiveUI);
