/*
 * Finds a starting node for a road walker by one pass over the road registry, and hands a stormed
 * town to faction 1 in a fixed order of steps.
 */
#include "rivals/ArmyNaviHelpers.h"

#include "front/StrongpointControl.h"
#include "government/RegimeStrategyManager.h"
#include "nation/CityControl.h"
#include "platform/Random.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"

RoadControl* armies::LastRoadNodeWithin(const Vector3& at, float reachSqr) {
    const RoadManager* roads = RoadManager::Instance;
    if (!roads) return nullptr;
    RoadControl* last = nullptr;
    // A later match replaces an earlier one, so the answer need not be the nearest node. The reach
    // comes squared: 80 m is passed as 6400.
    for (const Ref<RoadControl>& node : roads->RoadWaypoints)
        if (node && DistanceSqr(node->GetTransform().Position(), at) < reachSqr) last = node.Get();
    return last;
}

std::string armies::RebelsTakeTown(CityControl& city, StrongpointControl* point) {
    // The old garrison's figure is passed on here, before it is overwritten below.
    if (RegimeStrategyManager::Instance)
        RegimeStrategyManager::Instance->SoldierGarrisonDeathSimulated(city.SimulatedGarrison, city.Region);
    if (point) {
        point->SimulatedFactionChange();
        point->UpdateStrongpoint();
    }
    city.CityConqueredFactionChange(1);
    if (RebelStrategyManager::Instance) RebelStrategyManager::Instance->RebelsTakeCity(city);
    // RegionalCapital is tested first, so a town with both flags gets 24.
    city.SimulatedGarrison = city.RegionalCapital ? 24 : city.Capital ? 32 : 8;
    return city.Name + (Random::Value() < 0.6f
                            ? " has fallen to the Rebels. We should counterattack to retake it before they fortify their positions."
                            : " was overrun by Rebel forces. They will recruit more forces there and use it to mount further attacks.");
}
