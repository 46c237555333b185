#include "government/PrisonControl.h"

#include "government/PrisonCellBlockControl.h"
#include "platform/Describe.h"

void PrisonControl::Describe(TypeInfo<PrisonControl>& t) { t.Field("PrisonCellBlocks", &PrisonControl::PrisonCellBlocks); }

REGISTER_COMPONENT(PrisonControl);
