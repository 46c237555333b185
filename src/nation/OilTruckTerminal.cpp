/*
 * Runs a truck loading terminal: at start it joins its access node to the road graph, stations
 * workers and puts a tanker at the bay, then one routine repeats the slow checks every 2 s. The
 * start order matters, since the workers copy the region worked out before them and the tanker is
 * sent to the access node that the road step has just linked. Wells are hooked by flags written on
 * the wells themselves, which their own production step reads. The tanker's return hangs on
 * distance and on TimeSinceTruckLeft, which the timer raises and the return sets back.
 */
#include "nation/OilTruckTerminal.h"

#include "government/CivilianManager.h"
#include "government/MinistryOfOilManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "nation/OilWell.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "rivals/RoadNavi.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"
#include "vehicles/VehicleManager.h"

namespace {

// Ranges are squared to match SqrDistance: 300 m is 90000 here, so a node 250 m off, at 62500,
// passes.
constexpr float RoadSearchRangeSqr = 300.f * 300.f;
constexpr float TankerAwayRangeSqr = 400.f * 400.f;
constexpr float TankerAwaySeconds = 120.f;

float SqrDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

// A node's links stand East, West, North, South.
void LinkNorth(RoadControl& node, RoadControl* to) {
    // A node may come with fewer than four slots, and index 2 would then lie outside the list.
    // Whatever stood in the north slot is replaced.
    if (node.Neighbours.size() < 4) node.Neighbours.resize(4);
    node.Neighbours[2] = to;
}

RoadNavi* DriverOf(const Object* tanker) { return tanker ? tanker->GetComponent<RoadNavi>() : nullptr; }

} // namespace

void OilTruckTerminal::OnStart() {
    const Vector3 here = GetTransform().Position();
    // Moved 1000 m along +Z before ConnectRoad runs: there it lies beyond the 300 m search and
    // cannot be taken for a nearby road.
    if (RefFarNorthRoadControl) RefFarNorthRoadControl->GetTransform().SetPosition(here + Vector3(0.f, 0.f, 1000.f));
    Region = economy::RegionOf(here);
    ConnectRoad();
    SpawnOilWorkers();
    SpawnTanker();
    StartRoutine("MainTimer");
    if (BuildingManager::Instance) {
        BuildingManager::Instance->HireConstructionWorker(10);
        Invoke("FireConstructionWorkers", 120.f);
    }
    if (MinistryOfOilManager::Instance) MinistryOfOilManager::Instance->HireOilWorkers(12);
}

Routine OilTruckTerminal::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        OilInfrastructure::CheckPlayerNear(*this, Range, PlayerNear);
        CheckOilWells();
        CheckTanker();
        // The step must equal the wait above. It is added after CheckTanker, so in a pass that
        // returns the tanker the counter goes to 0 and then reads 2.
        TimeSinceTruckLeft += 2.f;
    }
}

bool OilTruckTerminal::Connected() const { return !OilWellsConnected.empty(); }

void OilTruckTerminal::CheckOilWells() {
    // Taken before the search and before the damage test: a well hooked in this pass shows 2 s
    // later, and a damaged terminal still operates on the wells it has.
    Operating = Connected();
    if (Damaged || !OilManager::Instance) return;
    const Vector3 here = GetTransform().Position();
    for (const Ref<OilWell>& well : OilManager::Instance->OilWells) {
        if (!well || well->ConnectedToNetwork) continue;
        if (SqrDistance(well->GetTransform().Position(), here) >= MaxRangeToWells * MaxRangeToWells) continue;
        // The well's own check clears ConnectedToNetwork again when no station or hub is in reach,
        // so a hooked well comes past the test above once more and would be listed twice.
        if (economy::Contains(OilWellsConnected, well.Get())) continue;
        OilWellsConnected.push_back(well);
        // This is the lasting mark. OilWell rewrites ConnectedToNetwork on its own timer but
        // leaves this flag alone, and reads it for the truck rate.
        well->ConnectedToOilTruckTerminal = true;
        well->ConnectedToNetwork = true;
    }
}

void OilTruckTerminal::ConnectRoad() {
    RoadControl* access = RefRoadControl.Get();
    const Vector3 here = GetTransform().Position();
    RoadWaypointsConsidered.clear();
    if (const RoadManager* roads = RoadManager::Instance)
        for (const Ref<RoadControl>& node : roads->RoadWaypoints) {
            // The terminal's own nodes must stay out: the access node is at distance 0 from itself
            // and would win the search below.
            if (!node || node == RefTerminalRoadControl || node == RefRoadControl) continue;
            if (SqrDistance(node->GetTransform().Position(), here) < RoadSearchRangeSqr) RoadWaypointsConsidered.push_back(node);
        }
    RoadConnected = !RoadWaypointsConsidered.empty();
    if (!RoadConnected) {
        if (access) LinkNorth(*access, RefFarNorthRoadControl.Get());
        if (RefFarNorthRoadControl) RefFarNorthRoadControl->GetObject().SetActive(true);
        return;
    }
    // Without an access node there is nothing to measure from or to link.
    if (!access) return;
    RoadControl* chosen = nullptr;
    for (const Ref<RoadControl>& node : RoadWaypointsConsidered) {
        const float d = SqrDistance(node->GetTransform().Position(), access->GetTransform().Position());
        // Candidates were gathered around the terminal, but the nearest is measured from the
        // access node. The best distance lives in a field that is not reset here, so a second run
        // would take only a nearer node.
        if (d < RoadDistanceSqr) {
            RoadDistanceSqr = d;
            chosen = node.Get();
        }
    }
    if (!chosen) return;
    LinkNorth(*access, chosen);
    // The way back is kept in a field of its own, so the chosen node's four direction slots stay
    // as they were.
    chosen->OilTruckTerminalRoad = access;
    ++access->RoadConnections;
}

void OilTruckTerminal::SpawnOilWorkers() {
    const TemplateRef worker = CivilianManager::Instance ? CivilianManager::Instance->CivilianOilWorkerT1 : TemplateRef();
    if (!worker) return;
    MinistryOfOilManager* ministry = MinistryOfOilManager::Instance;
    for (int post = 0; post < 3; ++post) {
        // A template with fewer posts, or an empty one, makes no worker there.
        if (post >= static_cast<int>(OilWorkerPositions.size()) || !OilWorkerPositions[post]) continue;
        const Transform& at = OilWorkerPositions[post]->GetTransform();
        OilWorker = Instantiate(worker, at.Position(), at.Rotation(), &GetObject());
        SoldierMotor* body = OilWorker ? OilWorker->GetComponent<SoldierMotor>() : nullptr;
        // An object without a SoldierMotor stays in the world but is neither listed nor counted.
        if (!body) continue;
        OilWorkers.emplace_back(body);
        body->Region = Region;
        // Posts 0 and 1 are fixed places: physics is frozen and the speed is 0. The worker at post
        // 2 keeps what the template gives him.
        if (post < 2) {
            if (Rigidbody* rb = OilWorker->GetComponent<Rigidbody>()) {
                rb->IsKinematic = true;
                rb->Constraints = Freeze::All;
            }
            body->OnTruck = true;
            body->SpeedMultiplier = 0.f;
        }
        if (ministry) {
            ++ministry->OilWorkersDeployed;
            ++ministry->OilWorkersHired;
        }
    }
    Invoke("WorkersSpawnedDelayed", 4.f);
}

void OilTruckTerminal::SpawnTanker() {
    const TemplateRef tanker = VehicleManager::Instance ? VehicleManager::Instance->VQ_OilTankerT1 : TemplateRef();
    if (!tanker || OilTruckFillPositions.empty() || !OilTruckFillPositions[0]) return;
    const Transform& bay = OilTruckFillPositions[0]->GetTransform();
    OilTankerTruck = Instantiate(tanker, bay.Position(), bay.Rotation());
    if (RoadNavi* driver = DriverOf(OilTankerTruck.Get())) {
        // The driver gets its first waypoint before its routine is restarted, so the routine
        // begins with the access node already set.
        driver->RoadwaypointFront = RefRoadControl;
        driver->StartRoadWaypointFound = true;
        driver->RestartRoutine("MainTimer");
    }
}

void OilTruckTerminal::DelaySpawnAnotherTanker() { SpawnTanker(); }

void OilTruckTerminal::CheckTanker() {
    const Object* tanker = OilTankerTruck.Get();
    const TankControl* control = tanker ? tanker->GetComponent<TankControl>() : nullptr;
    // A wreck is no tanker: it is replaced, never driven back to the bay.
    if (!tanker || (control && control->Destroyed)) {
        // This runs every 2 s while the tanker is gone; without the test each pass would queue one
        // more tanker during the delay of 60 to 180 s.
        if (!IsInvoking("DelaySpawnAnotherTanker")) Invoke("DelaySpawnAnotherTanker", Random::Range(60.f, 180.f));
        return;
    }
    // Either test is enough. A counter of 120 does not pass yet, 122 does; by distance the limit
    // is 400 m, compared as 160000.
    const bool away = TimeSinceTruckLeft > TankerAwaySeconds ||
                      SqrDistance(tanker->GetTransform().Position(), GetTransform().Position()) > TankerAwayRangeSqr;
    if (!away) return;
    const TankMotor* motor = tanker->GetComponent<TankMotor>();
    const MeshRenderer* body = motor ? motor->TankMainMeshRend.Get() : nullptr;
    // The jump must not be seen at either end, so a visible tanker or terminal puts it off to the
    // next pass. A missing renderer counts as out of view.
    if ((body && body->IsVisible()) || (RefMeshRenderer && RefMeshRenderer->IsVisible())) return;
    ReturnTankerToBay();
}

void OilTruckTerminal::ReturnTankerToBay() {
    Object* tanker = OilTankerTruck.Get();
    if (!tanker || OilTruckFillPositions.empty() || !OilTruckFillPositions[0]) return;
    const Transform& bay = OilTruckFillPositions[0]->GetTransform();
    // A tanker with a Rigidbody is moved through it rather than by its transform, so that physics
    // and model agree on the place.
    if (Rigidbody* rb = tanker->GetComponent<Rigidbody>()) rb->Teleport(bay.Position(), bay.Rotation());
    else tanker->GetTransform().SetPositionAndRotation(bay.Position(), bay.Rotation());
    // Both waypoints are reset, since the old ones belong to the stretch of road the tanker was
    // taken from.
    if (RoadNavi* driver = DriverOf(tanker)) driver->RoadwaypointFront = driver->RoadwaypointRear = RefRoadControl;
    TimeSinceTruckLeft = 0.f;
}

void OilTruckTerminal::WorkersSpawnedDelayed() { WorkersSpawned = true; }

void OilTruckTerminal::FireConstructionWorkers() {
    if (BuildingManager::Instance) BuildingManager::Instance->FireConstructionWorker();
}

void OilTruckTerminal::Describe(TypeInfo<OilTruckTerminal>& t) {
    using T = OilTruckTerminal;
    t.Field("PlayerNear", &T::PlayerNear).Field("Range", &T::Range).Field("Operating", &T::Operating)
        .Field("Damaged", &T::Damaged).Field("Region", &T::Region).Field("MaxRangeToWells", &T::MaxRangeToWells)
        .Field("OilWellsConnected", &T::OilWellsConnected).Field("OilWorkers", &T::OilWorkers)
        .Field("OilWorkerPositions", &T::OilWorkerPositions).Field("WorkersSpawned", &T::WorkersSpawned)
        .Field("OilTruckFillPositions", &T::OilTruckFillPositions).Field("OilTankerTruck", &T::OilTankerTruck)
        .Field("TimeSinceTruckLeft", &T::TimeSinceTruckLeft).Field("RefMeshRenderer", &T::RefMeshRenderer)
        .Field("RoadConnected", &T::RoadConnected).Field("RefTerminalRoadControl", &T::RefTerminalRoadControl)
        .Field("RefRoadControl", &T::RefRoadControl).Field("RefFarNorthRoadControl", &T::RefFarNorthRoadControl)
        .Field("RoadWaypointsConsidered", &T::RoadWaypointsConsidered).Field("RoadDistanceSqr", &T::RoadDistanceSqr)
        .Field("OilWorker", &T::OilWorker);
    // StartRoutine, Invoke and IsInvoking above use these names as strings, so a rename has to be
    // made in both places.
    t.Routine("MainTimer", &T::MainTimer)
        .Method("DelaySpawnAnotherTanker", &T::DelaySpawnAnotherTanker)
        .Method("WorkersSpawnedDelayed", &T::WorkersSpawnedDelayed)
        .Method("FireConstructionWorkers", &T::FireConstructionWorkers);
}

REGISTER_COMPONENT(OilTruckTerminal);
