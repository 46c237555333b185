#include "government/ArmyArtilleryBarracksControl.h"

#include "nation/EconomyHelpers.h"
#include "platform/Describe.h"
#include "rivals/RebelStrategyManager.h"

void ArmyArtilleryBarracksControl::OnStart() {
    RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    if (Faction == 1 && rebels && !economy::Contains(rebels->RebelArtilleryBases, this)) rebels->RebelArtilleryBases.emplace_back(this);
}

void ArmyArtilleryBarracksControl::Describe(TypeInfo<ArmyArtilleryBarracksControl>& t) {
    t.Field("Faction", &ArmyArtilleryBarracksControl::Faction);
}

REGISTER_COMPONENT(ArmyArtilleryBarracksControl);
