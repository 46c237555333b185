#include "nation/PivotIrrigationControl.h"

#include "platform/Describe.h"

void PivotIrrigationControl::Describe(TypeInfo<PivotIrrigationControl>&) {}

REGISTER_COMPONENT(PivotIrrigationControl);
