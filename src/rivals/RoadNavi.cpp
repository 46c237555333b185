#include "rivals/RoadNavi.h"

#include "platform/Describe.h"
#include "platform/Random.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"
#include "vehicles/VehicleManager.h"

namespace {
constexpr float StartNodeRangeSqr = 2500.f;    // 50 m
} // namespace

void RoadNavi::OnStart() {
    TankControl* tank = RefTankControl.Get();
    if (MilitaryPickupAPC && tank && tank->RefTankAI) tank->RefTankAI->SpawnSoldierCrew();
    if (Civilian) {
        if (VehicleManager* pool = VehicleManager::Instance) pool->Vehicles.push_back(Ref<RoadNavi>(this));
        if (tank && tank->RefTankAI) tank->RefTankAI->SetEnabled(false);
    }
    if (!RoadwaypointFront)
        if (const RoadManager* roads = RoadManager::Instance) {
            const Vector3 here = GetTransform().Position();
            float best = StartNodeRangeSqr;
            for (const Ref<RoadControl>& node : roads->RoadWaypoints) {
                if (!node) continue;
                const Vector3 d = node->GetTransform().Position() - here;
                if (const float sqr = glm::dot(d, d); sqr < best) {
                    best = sqr;
                    RoadwaypointFront = node;
                }
            }
        }
    if (!RoadwaypointFront) {
        // No road here: the vehicle drives off the road graph.
        if (tank && tank->RefTankMotor) tank->RefTankMotor->UsingRoadNavi = false;
        return;
    }
    StartRoadWaypointFound = true;
    SetNewDirection();
}

void RoadNavi::SetNewDirection() {
    if (!RoadwaypointFront) return;
    Transform& body = RefTankControl ? RefTankControl->GetTransform() : GetTransform();
    const Vector3 to = RoadwaypointFront->GetTransform().Position() - body.Position();
    if (to.x == 0.f && to.z == 0.f) return;
    const float yaw = glm::degrees(std::atan2(to.x, to.z)) + Random::Range(2.f, 5.f);
    const Vector3 e = body.EulerAngles();
    body.SetEulerAngles({e.x, yaw, e.z});
}

void RoadNavi::Describe(TypeInfo<RoadNavi>& t) {
    t.Field("Civilian", &RoadNavi::Civilian)
        .Field("MilitaryPickupAPC", &RoadNavi::MilitaryPickupAPC)
        .Field("RoadwaypointFront", &RoadNavi::RoadwaypointFront)
        .Field("RefTankControl", &RoadNavi::RefTankControl)
        .Field("StartRoadWaypointFound", &RoadNavi::StartRoadWaypointFound);
    t.Method("SetNewDirection", &RoadNavi::SetNewDirection);
}

REGISTER_COMPONENT(RoadNavi);
