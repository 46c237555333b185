#pragma once
#include "platform/Component.h"

// A centre-pivot irrigation farm. The oil registry knows it only as a facility that may hold the
// active slot; its watering and harvest come with the farms' own work.
class PivotIrrigationControl : public Component {
public:
    static void Describe(TypeInfo<PivotIrrigationControl>& t);
};
