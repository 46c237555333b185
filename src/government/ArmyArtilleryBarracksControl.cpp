#include "government/ArmyArtilleryBarracksControl.h"

#include "platform/Describe.h"

void ArmyArtilleryBarracksControl::Describe(TypeInfo<ArmyArtilleryBarracksControl>& t) {
    t.Field("Faction", &ArmyArtilleryBarracksControl::Faction);
}

REGISTER_COMPONENT(ArmyArtilleryBarracksControl);
