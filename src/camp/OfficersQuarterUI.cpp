#include "camp/OfficersQuarterUI.h"

#include "platform/Describe.h"

OfficersQuarterUI* OfficersQuarterUI::Instance = nullptr;

void OfficersQuarterUI::OnCreate() { Instance = this; }

void OfficersQuarterUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void OfficersQuarterUI::Describe(TypeInfo<OfficersQuarterUI>& t) {
    t.Field("OfficersQuarterMainUI", &OfficersQuarterUI::OfficersQuarterMainUI);
}

REGISTER_COMPONENT(OfficersQuarterUI);
