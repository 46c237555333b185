#include "nation/FarmFieldControl.h"

#include "nation/AgricultureManager.h"
#include "nation/EconomyHelpers.h"
#include "platform/Describe.h"

void FarmFieldControl::OnStart() {
    AgricultureManager* farms = AgricultureManager::Instance;
    if (farms && !economy::Contains(farms->FarmFields, this)) farms->FarmFields.emplace_back(this);
}

void FarmFieldControl::Describe(TypeInfo<FarmFieldControl>& t) { t.Field("FieldType", &FarmFieldControl::FieldType); }

REGISTER_COMPONENT(FarmFieldControl);
