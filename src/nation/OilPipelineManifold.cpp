/*
 * Links a hub to the pumping stations of its kind and tells nearby wells that a hub is in reach.
 * At start it joins either the water or the oil list, and from then on each two-second pass runs
 * the panel check, marks wells and works out the connection anew. The link flags are thus results
 * of the last pass and not lasting settings.
 */
#include "nation/OilPipelineManifold.h"

#include "government/MinistryOfOilManager.h"
#include "nation/BuildingManager.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "nation/OilPumpingStation.h"
#include "nation/OilTank.h"
#include "nation/OilWell.h"
#include "nation/WaterManager.h"
#include "platform/Describe.h"

namespace {

// `reach` is a plain distance and is squared here, so callers must not square it first. With 200,
// a gap of 150 passes as 22500 against 40000, while exactly 200 fails.
bool Within(const Component& a, const Component& b, float reach) {
    const Vector3 d = a.GetTransform().Position() - b.GetTransform().Position();
    return glm::dot(d, d) < reach * reach;
}

} // namespace

void OilPipelineManifold::OnStart() {
    if (MinistryOfOilManager::Instance) MinistryOfOilManager::Instance->HireOilWorkers(2);
    // Hiring and the delayed lay-off sit in one branch, so a hub that took on no crew never sends
    // one away.
    if (!PrePlaced && BuildingManager::Instance) {
        BuildingManager::Instance->HireConstructionWorker(10);
        Invoke("FireConstructionWorkers", 120.f);
    }
    StartRoutine("MainTimer");
    if (WaterManifold) {
        if (WaterManager::Instance) WaterManager::Instance->WaterPipelineManifolds.emplace_back(this);
    } else if (OilManager::Instance) {
        OilManager::Instance->OilPipelineManifolds.emplace_back(this);
    }
}

void OilPipelineManifold::FireConstructionWorkers() {
    if (BuildingManager::Instance) BuildingManager::Instance->FireConstructionWorker();
}

Routine OilPipelineManifold::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        OilInfrastructure::CheckPlayerNear(*this, Range, PlayerNear);
        // Runs before the connection test and does not look at its result: an unconnected hub
        // marks wells too.
        MarkWellsNear();
        if (WaterManifold) WaterStationTest();
        else OilStationTest();
    }
}

void OilPipelineManifold::MarkWellsNear() {
    if (Damaged) return;
    const std::vector<Ref<OilWell>>* wells = nullptr;
    if (WaterManifold && WaterManager::Instance) wells = &WaterManager::Instance->WaterWells;
    if (!WaterManifold && OilManager::Instance) wells = &OilManager::Instance->OilWells;
    if (!wells) return;
    for (const Ref<OilWell>& well : *wells) {
        // Wells already on the network need no mark. The marks are only ever set here, never
        // cleared, so moving out of reach does not undo one in this code.
        if (!well || well->ConnectedToNetwork || !Within(*this, *well, MinimumDistanceToNetworkSqr)) continue;
        if (WaterManifold) well->WaterHubNear = true;
        else well->OilHubNear = true;
    }
}

void OilPipelineManifold::OilStationTest() {
    // Starting from false lets each early exit mean unconnected, so damage shows at the next pass,
    // within about two seconds.
    ConnectedToNetwork = false;
    if (Damaged || !OilManager::Instance) return;
    // One station in reach settles it, so the search ends at the first and list order has no
    // effect on the result.
    for (const Ref<OilPumpingStation>& station : OilManager::Instance->OilPumpingStations)
        if (station && Within(*this, *station, MinimumDistanceToNetworkSqr)) {
            ConnectedToNetwork = true;
            return;
        }
}

void OilPipelineManifold::WaterStationTest() {
    ConnectedToWaterNetwork = false;
    if (Damaged || !WaterManager::Instance) return;
    for (const Ref<OilPumpingStation>& station : WaterManager::Instance->WaterPumpingStations) {
        // A station that is itself cut off from water is passed over, even when it stands closer
        // than the one finally used.
        if (!station || !station->ConnectedToWaterNetwork || !Within(*this, *station, MinimumDistanceToNetworkSqr)) continue;
        ConnectedToWaterNetwork = true;
        // The first match in list order supplies the reservoir, not the nearest. A station without
        // one leaves the earlier reference standing.
        if (station->ConnectedWaterReservoir) ConnectedWaterReservoir = station->ConnectedWaterReservoir;
        return;
    }
}

void OilPipelineManifold::Describe(TypeInfo<OilPipelineManifold>& t) {
    using M = OilPipelineManifold;
    t.Field("PrePlaced", &M::PrePlaced).Field("WaterManifold", &M::WaterManifold).Field("Damaged", &M::Damaged)
        .Field("PlayerNear", &M::PlayerNear).Field("Range", &M::Range)
        .Field("MinimumDistanceToNetworkSqr", &M::MinimumDistanceToNetworkSqr)
        .Field("ConnectedToNetwork", &M::ConnectedToNetwork).Field("ConnectedToWaterNetwork", &M::ConnectedToWaterNetwork)
        .Field("ConnectedWaterReservoir", &M::ConnectedWaterReservoir);
    t.Method("FireConstructionWorkers", &M::FireConstructionWorkers);
    t.Routine("MainTimer", &M::MainTimer);
}

REGISTER_COMPONENT(OilPipelineManifold);
