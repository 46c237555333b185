/*
 * Registers a station with the water or the oil side, adds its distance from the refinery to the
 * ministry's pipe total, and keeps a water station's reservoir up to date. Each two-second pass
 * first does the panel check, then picks the nearest reservoir, and lastly lets a neighbour's
 * reservoir replace it if the station is not at a source. Oil stations go no further than the
 * panel check.
 */
#include "nation/OilPumpingStation.h"

#include "government/MinistryOfOilManager.h"
#include "nation/BuildingManager.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "nation/OilRefinery.h"
#include "nation/OilTank.h"
#include "nation/WaterManager.h"
#include <cmath>

#include "platform/Describe.h"

namespace {

// Returns the square, so a caller must square its limit or take the root before using it as a
// length.
float SqrDistanceBetween(const Component& a, const Component& b) {
    const Vector3 d = a.GetTransform().Position() - b.GetTransform().Position();
    return glm::dot(d, d);
}

} // namespace

void OilPumpingStation::OnStart() {
    StartRoutine("MainTimer");
    if (MinistryOfOilManager::Instance) MinistryOfOilManager::Instance->HireOilWorkers(8);
    // The lay-off is scheduled only where a crew was hired, which keeps the two calls paired.
    if (!Preplaced && BuildingManager::Instance) {
        BuildingManager::Instance->HireConstructionWorker(10);
        Invoke("LayOffConstructionWorkers", 120.f);
    }
    if (WaterPumpingStation) {
        if (WaterManager::Instance) WaterManager::Instance->WaterPumpingStations.emplace_back(this);
    } else if (OilManager::Instance) {
        OilManager::Instance->OilPumpingStations.emplace_back(this);
    }
    // Without a refinery there is no pipe run to count.
    const OilManager* registry = OilManager::Instance;
    // The total is a length, so the root is needed here: an offset of 300 by 400 gives 250000
    // squared and adds 500, in a straight line. A refinery assigned after this start is not
    // counted.
    if (registry && registry->OilRefinery && MinistryOfOilManager::Instance)
        MinistryOfOilManager::Instance->PipelineLengthTotal += std::sqrt(SqrDistanceBetween(*this, *registry->OilRefinery));
}

void OilPumpingStation::LayOffConstructionWorkers() {
    if (BuildingManager::Instance) BuildingManager::Instance->FireConstructionWorker();
}

Routine OilPumpingStation::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        OilInfrastructure::CheckPlayerNear(*this, Range, PlayerNear);
        // Going on to the next wait here still leaves the panel check above running for stations
        // that need no reservoir.
        if (AlwaysConnectedToNetwork || !WaterPumpingStation) continue;
        NearestReservoirSearch();
        // The order matters: run the other way round, the search would overwrite the neighbour's
        // reservoir with the nearest one.
        if (!ConnectedToWaterNetwork) ReservoirHandOver();
    }
}

void OilPumpingStation::NearestReservoirSearch() {
    // Reset on each pass so an old distance cannot block a new choice. The reservoir itself is not
    // reset, so a search that finds nothing keeps the last one. As the value is squared, the start
    // figure also limits the search to about 31,600 units.
    Distance = 1e9f;
    if (Damaged || !WaterManager::Instance) return;
    for (const Ref<OilTank>& reservoir : WaterManager::Instance->WaterTanks) {
        if (!reservoir) continue;
        const float d = SqrDistanceBetween(*this, *reservoir);
        // Strictly less, so of two equally near reservoirs the one listed first wins.
        if (d < Distance) {
            Distance = d;
            ConnectedWaterReservoir = reservoir;
        }
    }
}

void OilPumpingStation::ReservoirHandOver() {
    if (Damaged || !WaterManager::Instance) return;
    for (const Ref<OilPumpingStation>& other : WaterManager::Instance->WaterPumpingStations) {
        if (!other || other.Get() == this) continue;
        // The limit is squared to match: the default 400 becomes 160000, and a neighbour at
        // exactly 400 is skipped.
        if (SqrDistanceBetween(*this, *other) >= MinimumDistanceToNetworkSqr * MinimumDistanceToNetworkSqr) continue;
        if (other->ConnectedWaterReservoir) ConnectedWaterReservoir = other->ConnectedWaterReservoir;
        // Only the first neighbour in reach is asked; if it has no reservoir, the one from the
        // search stays.
        return;
    }
}

void OilPumpingStation::Describe(TypeInfo<OilPumpingStation>& t) {
    using S = OilPumpingStation;
    t.Field("Preplaced", &S::Preplaced).Field("WaterPumpingStation", &S::WaterPumpingStation)
        .Field("Damaged", &S::Damaged).Field("PlayerNear", &S::PlayerNear).Field("Range", &S::Range)
        .Field("MinimumDistanceToNetworkSqr", &S::MinimumDistanceToNetworkSqr)
        .Field("ConnectedToWaterNetwork", &S::ConnectedToWaterNetwork)
        .Field("AlwaysConnectedToNetwork", &S::AlwaysConnectedToNetwork).Field("Distance", &S::Distance)
        .Field("ConnectedWaterReservoir", &S::ConnectedWaterReservoir);
    t.Method("LayOffConstructionWorkers", &S::LayOffConstructionWorkers);
    t.Routine("MainTimer", &S::MainTimer);
}

REGISTER_COMPONENT(OilPumpingStation);
