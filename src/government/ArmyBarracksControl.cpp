#include "government/ArmyBarracksControl.h"

#include "platform/Describe.h"

void ArmyBarracksControl::Describe(TypeInfo<ArmyBarracksControl>& t) {
    t.Field("SoldierStationed", &ArmyBarracksControl::SoldierStationed);
}

REGISTER_COMPONENT(ArmyBarracksControl);
