#include "nation/OilUI.h"

#include "platform/Describe.h"

OilUI* OilUI::Instance = nullptr;

void OilUI::OnCreate() { Instance = this; }

void OilUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The name and connection of the active facility are the facility link's to write.
void OilUI::UpdateOilPanel() {}

void OilUI::Describe(TypeInfo<OilUI>& t) {
    t.Field("OilFieldHitOptionsUI", &OilUI::OilFieldHitOptionsUI).Field("WaterFieldHitOptionsUI", &OilUI::WaterFieldHitOptionsUI);
    t.Method("UpdateOilPanel", &OilUI::UpdateOilPanel);
}

REGISTER_COMPONENT(OilUI);
