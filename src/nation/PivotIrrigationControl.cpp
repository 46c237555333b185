#include "nation/PivotIrrigationControl.h"

#include "nation/OilTank.h"
#include "platform/Describe.h"

void PivotIrrigationControl::Describe(TypeInfo<PivotIrrigationControl>& t) {
    t.Field("OasisNear", &PivotIrrigationControl::OasisNear)
        .Field("ConnectedWaterReservoir", &PivotIrrigationControl::ConnectedWaterReservoir);
}

REGISTER_COMPONENT(PivotIrrigationControl);
