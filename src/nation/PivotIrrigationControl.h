#pragma once
#include "platform/Component.h"

class OilTank;

// A centre-pivot irrigation farm and where its water comes from: an oasis near it or a water
// reservoir it is connected to. The oil registry knows it as a facility that may hold the active
// slot; its watering and harvest come with the farms' own work.
class PivotIrrigationControl : public Component {
public:
    ObjectRef OasisNear;                       // none when no oasis is near
    Ref<OilTank> ConnectedWaterReservoir;      // a reservoir, or none

    static void Describe(TypeInfo<PivotIrrigationControl>& t);
};
