/*
 * Keeps one node of the road graph: it enters the shared registry, turns itself along its road and
 * moves walkers from link to link. Placements made at the node go onto three lists, which delayed
 * resets empty again. For a walker's move, RandomStep draws a link number, and Step resolves it
 * through SetLink and shifts the front and rear nodes. LinkCount and SetLink must look at the same
 * slots, or a draw could miss its link.
 */
#include "rivals/RoadControl.h"

#include <algorithm>
#include <cmath>

#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/RoadManager.h"
#include "rivals/RoadNavi.h"
#include "rivals/SoldierRoadNavi.h"

void RoadControl::OnCreate() {
    if (!NonStd) {
        // The registry may come later in the same scene start.
        if (RoadManager::Instance) ReRegister();
        else Invoke("ReRegister", 0.1f);
    }
    // Adds to the value the scene gave, so one link plus a terminal's branch also makes 2, and the
    // node then turns towards that link.
    RoadConnections += LinkCount();
    if (RoadConnections != 2) return;
    // A node on a straight stretch points along its road, as an army checkpoint built on it stands.
    const RoadControl* along = SetLink(0);
    Transform& t = GetTransform();
    const Vector3 to = along->GetTransform().Position() - t.Position();
    if (to.x == 0.f && to.z == 0.f) return;
    const Vector3 e = t.EulerAngles();
    // Yaw runs from +z towards +x: a neighbour straight along +x gives atan2(1, 0), which is 90
    // degrees. Pitch and roll are kept.
    t.SetEulerAngles({e.x, glm::degrees(std::atan2(to.x, to.z)), e.z});
}

void RoadControl::ReRegister() {
    RoadManager* roads = RoadManager::Instance;
    if (!roads) return;
    const Ref<RoadControl> self(this);
    // A node already listed is not added again, or the searches over the registry would meet it
    // twice.
    if (std::find(roads->RoadWaypoints.begin(), roads->RoadWaypoints.end(), self) == roads->RoadWaypoints.end())
        roads->RoadWaypoints.push_back(self);
}

void RoadControl::VehicleDeploy(RoadNavi& vehicleroadnavi) {
    VehiclesDeployed.push_back(Ref<RoadNavi>(&vehicleroadnavi));
    // The reset empties the whole list, not just this entry.
    Invoke("ResetVehiclesDeployed", Random::Range(20.f, 120.f));
}

void RoadControl::CamelTrafficDeploy(Object& cameltraffic) {
    CamelsDeployed.push_back(ObjectRef(&cameltraffic));
    Invoke("ResetCamelsDeployed", Random::Range(20.f, 120.f));
}

void RoadControl::CivilianDesertTrafficDeploy(SoldierRoadNavi& civilian) {
    CiviliansDeployed.push_back(Ref<SoldierRoadNavi>(&civilian));
    Invoke("ResetCiviliansDeployed", Random::Range(20.f, 120.f));
}

int RoadControl::LinkCount() const {
    const std::size_t slots = std::min<std::size_t>(4, Neighbours.size());
    return static_cast<int>(std::count_if(Neighbours.begin(), Neighbours.begin() + static_cast<std::ptrdiff_t>(slots),
                                          [](const Ref<RoadControl>& n) { return static_cast<bool>(n); }));
}

RoadControl* RoadControl::SetLink(int draw) const {
    if (draw < 0) return nullptr;
    const std::size_t slots = std::min<std::size_t>(4, Neighbours.size());
    // The draw counts down on set slots only, as an empty one ends the test before the decrement.
    // With only West and South set, draw 1 passes West, falls to 0 and picks South.
    for (std::size_t i = 0; i < slots; ++i)
        if (Neighbours[i] && draw-- == 0) return Neighbours[i].Get();
    return nullptr;
}

bool RoadControl::RandomStep(Ref<RoadControl>& front, Ref<RoadControl>& rear) {
    const RoadControl* at = front.Get();
    if (!at) return false;
    const int links = at->LinkCount();
    return links > 0 && Step(front, rear, Random::Range(0, links));
}

bool RoadControl::Step(Ref<RoadControl>& front, Ref<RoadControl>& rear, int draw) {
    RoadControl* at = front.Get();
    RoadControl* next = at ? at->SetLink(draw) : nullptr;
    // A refused step leaves both nodes untouched. At B with links to A and C, coming from A,
    // drawing A is refused, while drawing C makes C the front and B the rear. If A were the only
    // link, the walker would turn back.
    if (!next || (next == rear.Get() && at->LinkCount() != 1)) return false;
    rear = Ref<RoadControl>(at);
    front = Ref<RoadControl>(next);
    return true;
}

void RoadControl::ResetVehiclesDeployed() { VehiclesDeployed.clear(); }

void RoadControl::ResetCamelsDeployed() { CamelsDeployed.clear(); }

void RoadControl::ResetCiviliansDeployed() { CiviliansDeployed.clear(); }

void RoadControl::Describe(TypeInfo<RoadControl>& t) {
    using R = RoadControl;
    t.Field("Neighbours", &R::Neighbours)
        .Field("DirtRoad", &R::DirtRoad)
        .Field("RefRoadCheckpointControl", &R::RefRoadCheckpointControl)
        .Field("BorderCrossing", &R::BorderCrossing)
        .Field("Faction", &R::Faction)
        .Field("RoadConnections", &R::RoadConnections)
        .Field("NoVehicleSpawn", &R::NoVehicleSpawn)
        .Field("NonStd", &R::NonStd)
        .Field("OilTruckTerminalRoad", &R::OilTruckTerminalRoad)
        .Field("VehiclesDeployed", &R::VehiclesDeployed)
        .Field("CamelsDeployed", &R::CamelsDeployed)
        .Field("CiviliansDeployed", &R::CiviliansDeployed);
    // These are the names that Invoke is given as strings above, so a rename has to change both
    // places.
    t.Method("ResetVehiclesDeployed", &R::ResetVehiclesDeployed)
        .Method("ResetCamelsDeployed", &R::ResetCamelsDeployed)
        .Method("ResetCiviliansDeployed", &R::ResetCiviliansDeployed)
        .Method("ReRegister", &R::ReRegister);
}

REGISTER_COMPONENT(RoadControl);
