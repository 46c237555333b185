/*
 * Registers the guard tower component and exposes its guard list and spawn spot by name; it adds
 * no behaviour.
 */
#include "government/PrisonGuardTowerControl.h"

#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"

void PrisonGuardTowerControl::Describe(TypeInfo<PrisonGuardTowerControl>& t) {
    t.Field("PrisonGuardsInTower", &PrisonGuardTowerControl::PrisonGuardsInTower)
        .Field("PrisonGuardSpawnPos", &PrisonGuardTowerControl::PrisonGuardSpawnPos);
}

REGISTER_COMPONENT(PrisonGuardTowerControl);
