/*
 * Writes the active orchard's four tree counts into the panel's text lines. Open shows the panel
 * and then fills it from AgricultureManager's ActiveOrchardFarm, so the orchard must be set there
 * first; Instance is how orchards reach the panel.
 */
#include "nation/OrchardFarmUI.h"

#include <string>

#include "nation/AgricultureManager.h"
#include "nation/OrchardFarmControl.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Text.h"

OrchardFarmUI* OrchardFarmUI::Instance = nullptr;

void OrchardFarmUI::OnCreate() { Instance = this; }

void OrchardFarmUI::OnDestroy() {
    // A newer panel may have taken Instance; the old one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void OrchardFarmUI::Open(bool shown) {
    Show(OrchardFarmMainUI, shown);
    if (shown) UpdateOrchardUI();
}

void OrchardFarmUI::UpdateOrchardUI() {
    const OrchardFarmControl* orchard = AgricultureManager::Instance ? AgricultureManager::Instance->ActiveOrchardFarm.Get() : nullptr;
    // With no active orchard the lines keep their last text.
    if (!orchard) return;
    const auto write = [](const Ref<Text>& line, const char* label, int count) {
        // A line left unbound is skipped.
        if (line) line->Value = label + std::to_string(count);
    };
    write(DatePalms, "Date Palms: ", orchard->DatePalmsNear);
    write(OliveTrees, "Olive Trees: ", orchard->OliveTreesNear);
    write(BananaPalms, "Banana Palms: ", orchard->BananaPalmsNear);
    write(AcaciaTrees, "Acacia Trees: ", orchard->AcaciaTreesNear);
}

void OrchardFarmUI::Describe(TypeInfo<OrchardFarmUI>& t) {
    using U = OrchardFarmUI;
    t.Field("OrchardFarmMainUI", &U::OrchardFarmMainUI).Field("DatePalms", &U::DatePalms)
        .Field("OliveTrees", &U::OliveTrees).Field("BananaPalms", &U::BananaPalms).Field("AcaciaTrees", &U::AcaciaTrees);
    t.Method("UpdateOrchardUI", &U::UpdateOrchardUI);
}

REGISTER_COMPONENT(OrchardFarmUI);
