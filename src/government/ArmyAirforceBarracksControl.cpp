#include "government/ArmyAirforceBarracksControl.h"

#include "platform/Describe.h"

void ArmyAirforceBarracksControl::Describe(TypeInfo<ArmyAirforceBarracksControl>& t) {
    t.Field("Faction", &ArmyAirforceBarracksControl::Faction);
}

REGISTER_COMPONENT(ArmyAirforceBarracksControl);
