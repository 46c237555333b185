/*
 * Exposes a cell block's links, hit points, people, cell spots and doors by name and holds no
 * logic of its own. The limit on places is a compile-time constant and so is not among the
 * registered fields.
 */
#include "government/PrisonCellBlockControl.h"

#include "government/PrisonControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"

void PrisonCellBlockControl::Describe(TypeInfo<PrisonCellBlockControl>& t) {
    t.Field("RefPrisonControl", &PrisonCellBlockControl::RefPrisonControl).Field("HP", &PrisonCellBlockControl::HP)
        .Field("PrisonGuardsInCellBlock", &PrisonCellBlockControl::PrisonGuardsInCellBlock)
        .Field("PrisonersInCellBlock", &PrisonCellBlockControl::PrisonersInCellBlock)
        .Field("CellPositions", &PrisonCellBlockControl::CellPositions)
        .Field("CellDoors", &PrisonCellBlockControl::CellDoors);
}

REGISTER_COMPONENT(PrisonCellBlockControl);
