#include "government/ArmyTankBarracksControl.h"

#include "nation/EconomyHelpers.h"
#include "platform/Describe.h"
#include "rivals/RebelStrategyManager.h"
#include "vehicles/TankControl.h"

void ArmyTankBarracksControl::OnStart() {
    RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    if (Faction == 1 && rebels && !economy::Contains(rebels->RebelWorkshops, this)) rebels->RebelWorkshops.emplace_back(this);
}

void ArmyTankBarracksControl::Describe(TypeInfo<ArmyTankBarracksControl>& t) {
    t.Field("Faction", &ArmyTankBarracksControl::Faction).Field("TanksStationed", &ArmyTankBarracksControl::TanksStationed)
        .Field("TanksSimulated", &ArmyTankBarracksControl::TanksSimulated);
}

REGISTER_COMPONENT(ArmyTankBarracksControl);
