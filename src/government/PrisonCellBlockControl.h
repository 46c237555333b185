#pragma once
#include <vector>

#include "platform/Component.h"

class PrisonControl;
class SoldierMotor;

// One cell block of a prison: its prisoners in order of arrival and the spot of each place. The
// prison manager takes people in and lets them go; the block only holds them.
class PrisonCellBlockControl : public Component {
public:
    static constexpr int Places = 24;

    Ref<PrisonControl> RefPrisonControl;
    float HP = 0.f;
    std::vector<Ref<SoldierMotor>> PrisonGuardsInCellBlock;
    std::vector<Ref<SoldierMotor>> PrisonersInCellBlock;   // at most Places
    std::vector<ObjectRef> CellPositions;                  // one spot per place, used in order
    std::vector<ObjectRef> CellDoors;

    static void Describe(TypeInfo<PrisonCellBlockControl>& t);
};
