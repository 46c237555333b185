#include "government/ArmyTankBarracksControl.h"

#include "platform/Describe.h"
#include "vehicles/TankControl.h"

void ArmyTankBarracksControl::Describe(TypeInfo<ArmyTankBarracksControl>& t) {
    t.Field("Faction", &ArmyTankBarracksControl::Faction).Field("TanksStationed", &ArmyTankBarracksControl::TanksStationed);
}

REGISTER_COMPONENT(ArmyTankBarracksControl);
