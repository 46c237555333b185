#include "rivals/RoadControl.h"

#include <algorithm>

#include "platform/Describe.h"
#include "platform/Random.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/RoadNavi.h"

void RoadControl::VehicleDeploy(RoadNavi& vehicleroadnavi) {
    VehiclesDeployed.push_back(Ref<RoadNavi>(&vehicleroadnavi));
    Invoke("ResetVehiclesDeployed", Random::Range(20.f, 120.f));
}

void RoadControl::CamelTrafficDeploy(Object& cameltraffic) {
    CamelsDeployed.push_back(ObjectRef(&cameltraffic));
    Invoke("ResetCamelsDeployed", Random::Range(20.f, 120.f));
}

int RoadControl::LinkCount() const {
    int links = 0;
    for (const Ref<RoadControl>& n : Neighbours)
        if (n) ++links;
    return links;
}

RoadControl* RoadControl::RandomLink() const {
    const int slots = std::min(4, static_cast<int>(Neighbours.size()));
    if (!std::any_of(Neighbours.begin(), Neighbours.begin() + slots, [](const Ref<RoadControl>& n) { return bool(n); }))
        return nullptr;
    for (;;)                                   // a draw without a link is drawn again
        if (const int i = Random::RangeInclusive(0, 3); i < slots && Neighbours[static_cast<std::size_t>(i)])
            return Neighbours[static_cast<std::size_t>(i)].Get();
}

bool RoadControl::RandomStep(Ref<RoadControl>& front, Ref<RoadControl>& rear) {
    RoadControl* at = front.Get();
    RoadControl* next = at ? at->RandomLink() : nullptr;
    if (!next || (next == rear.Get() && at->LinkCount() != 1)) return false;
    rear = Ref<RoadControl>(at);
    front = Ref<RoadControl>(next);
    return true;
}

void RoadControl::ResetVehiclesDeployed() { VehiclesDeployed.clear(); }

void RoadControl::ResetCamelsDeployed() { CamelsDeployed.clear(); }

void RoadControl::Describe(TypeInfo<RoadControl>& t) {
    t.Field("Neighbours", &RoadControl::Neighbours)
        .Field("NoVehicleSpawn", &RoadControl::NoVehicleSpawn)
        .Field("VehiclesDeployed", &RoadControl::VehiclesDeployed)
        .Field("CamelsDeployed", &RoadControl::CamelsDeployed)
        .Field("RefRoadCheckpointControl", &RoadControl::RefRoadCheckpointControl);
    t.Method("ResetVehiclesDeployed", &RoadControl::ResetVehiclesDeployed)
        .Method("ResetCamelsDeployed", &RoadControl::ResetCamelsDeployed);
}

REGISTER_COMPONENT(RoadControl);
