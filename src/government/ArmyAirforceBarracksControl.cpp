#include "government/ArmyAirforceBarracksControl.h"

#include "nation/EconomyHelpers.h"
#include "platform/Describe.h"
#include "rivals/RebelStrategyManager.h"

void ArmyAirforceBarracksControl::OnStart() {
    RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    if (Faction == 1 && rebels && !economy::Contains(rebels->RebelAirForceBases, this)) rebels->RebelAirForceBases.emplace_back(this);
}

void ArmyAirforceBarracksControl::Describe(TypeInfo<ArmyAirforceBarracksControl>& t) {
    t.Field("Faction", &ArmyAirforceBarracksControl::Faction);
}

REGISTER_COMPONENT(ArmyAirforceBarracksControl);
