/*
 * Puts a site on the regime's list of controlled sites and takes it off again. Both directions go
 * through RegimeStrategyManager::Instance and do nothing while there is none.
 */
#include "nation/StrategicResourceControl.h"

#include "government/RegimeStrategyManager.h"
#include "nation/EconomyHelpers.h"
#include "platform/Describe.h"

// Looks for the site before adding it, so a repeated call still leaves a single entry. Faction is
// not written here, nor in ControlledByFactionStart: these calls change the list alone.
void StrategicResourceControl::ControlledByQuelmira() {
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (regime && !economy::Contains(regime->StrategicResourcesControlled, this))
        regime->StrategicResourcesControlled.emplace_back(this);
}

void StrategicResourceControl::ControlledByFactionStart() {
    if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) economy::Remove(regime->StrategicResourcesControlled, this);
}

void StrategicResourceControl::Describe(TypeInfo<StrategicResourceControl>& t) {
    using S = StrategicResourceControl;
    t.Field("Faction", &S::Faction)
        .Field("IronMine", &S::IronMine)
        .Field("SaltMine", &S::SaltMine)
        .Field("GoldMine", &S::GoldMine)
        .Field("UraniumMine", &S::UraniumMine)
        .Field("HydroElectricDam", &S::HydroElectricDam)
        .Field("SuazCanal", &S::SuazCanal)
        .Field("ForeignRefinery", &S::ForeignRefinery)
        .Field("DinarsProduction", &S::DinarsProduction)
        .Field("ResourceProduction", &S::ResourceProduction);
    t.Method("ControlledByQuelmira", &S::ControlledByQuelmira)
        .Method("ControlledByFactionStart", &S::ControlledByFactionStart);
}

REGISTER_COMPONENT(StrategicResourceControl);
