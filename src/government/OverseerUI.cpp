/*
 * Each frame hands the picked labourer's sheet and the three labels to a shared writer, so a new
 * pick shows without any event or stored selection.
 */
#include "government/OverseerUI.h"

#include "government/LabourerSheet.h"
#include "platform/Describe.h"
#include "platform/Text.h"

void OverseerUI::OnFrame() { UpdateDisplay(); }

void OverseerUI::UpdateDisplay() { WriteLabourerSheet(PickedLabourerSheet(), Name, EstValueAmount, Loyalty); }

void OverseerUI::Describe(TypeInfo<OverseerUI>& t) {
    t.Field("Name", &OverseerUI::Name).Field("EstValueAmount", &OverseerUI::EstValueAmount).Field("Loyalty", &OverseerUI::Loyalty);
    t.Method("UpdateDisplay", &OverseerUI::UpdateDisplay);
}

REGISTER_COMPONENT(OverseerUI);
