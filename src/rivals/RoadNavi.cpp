#include "rivals/RoadNavi.h"

#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"
#include "vehicles/VehicleManager.h"

namespace {
constexpr float StartNodeRangeSqr = 2500.f;    // 50 m
constexpr float NodeReachedSqr = 100.f;        // 10 m
constexpr float StuckSpeed = 1.f;              // m/s

TankMotor* MotorOf(const TankControl* tank) { return tank ? tank->RefTankMotor.Get() : nullptr; }
} // namespace

// Enabled again by its pool, the driver's one timer starts afresh.
void RoadNavi::OnEnable() { RestartRoutine("MainTimer"); }

void RoadNavi::OnStart() {
    TankControl* tank = RefTankControl.Get();
    if (MilitaryPickupAPC && tank && tank->RefTankAI) tank->RefTankAI->SpawnSoldierCrew();
    if (Civilian) {
        if (VehicleManager* pool = VehicleManager::Instance) pool->AddVehicle(*this);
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
        // No road here: a civilian keeps its timer for the pool's recall, any other drives by its brain.
        if (Civilian) return;
        if (TankMotor* motor = MotorOf(tank)) motor->UsingRoadNavi = false;
        SetEnabled(false);
        return;
    }
    StartRoadWaypointFound = true;
    SetNewDirection();
}

Routine RoadNavi::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        if (!IsActiveAndEnabled()) continue;
        CheckRoadWaypoint();
        CheckPlayerDistance();
        if (const TankControl* tank = RefTankControl.Get(); tank && tank->Destroyed) co_return;
    }
}

void RoadNavi::CheckRoadWaypoint() {
    SetNewDirection();
    const RoadControl* front = RoadwaypointFront.Get();
    if (!front) return;
    const Transform& body = RefTankControl ? RefTankControl->GetTransform() : GetTransform();
    const Vector3 d = front->GetTransform().Position() - body.Position();
    if (glm::dot(d, d) <= NodeReachedSqr) SelectWaypoint();
}

void RoadNavi::SetNewDirection() {
    if (!RoadwaypointFront) return;
    Transform& body = RefTankControl ? RefTankControl->GetTransform() : GetTransform();
    const Vector3 to = RoadwaypointFront->GetTransform().Position() - body.Position();
    if (to.x == 0.f && to.z == 0.f) return;
    float yaw = glm::degrees(std::atan2(to.x, to.z)) + Random::Range(2.f, 5.f);
    TankMotor* motor = MotorOf(RefTankControl.Get());
    const Rigidbody* rb = motor ? motor->TankRigidbody.Get() : nullptr;
    Speed = rb ? glm::length(rb->Velocity()) : 0.f;
    if (motor && Speed < StuckSpeed) {
        // Stuck against something: back up on a turned heading until a draw ends it.
        if (body.Position().y >= 1.f) {
            motor->RoadNaviReversing = true;
            yaw += Random::Range(16.f, 24.f);
        } else {
            motor->RoadNaviReversing = false;
        }
    }
    if (motor && Random::Value() < 0.3f) motor->RoadNaviReversing = false;
    const Vector3 e = body.EulerAngles();
    body.SetEulerAngles({e.x, yaw, e.z});
}

void RoadNavi::SelectWaypoint() {
    if (RoadControl::RandomStep(RoadwaypointFront, RoadwaypointRear)) SetNewDirection();
}

void RoadNavi::CheckPlayerDistance() {
    VehicleManager* pool = VehicleManager::Instance;
    if (!pool) return;
    const Transform& body = RefTankControl ? RefTankControl->GetTransform() : GetTransform();
    const Object* player = PlayerMotor::Player.Get();
    const Vector3 d = body.Position() - (player ? player->GetTransform().Position() : PlayerMotor::PlayerPos);
    if (glm::dot(d, d) >= pool->ReturnToPoolRange * pool->ReturnToPoolRange) pool->ReturnVehicleToPool(*this);
}

void RoadNavi::Describe(TypeInfo<RoadNavi>& t) {
    t.Field("Civilian", &RoadNavi::Civilian)
        .Field("MilitaryPickupAPC", &RoadNavi::MilitaryPickupAPC)
        .Field("RoadwaypointFront", &RoadNavi::RoadwaypointFront)
        .Field("RoadwaypointRear", &RoadNavi::RoadwaypointRear)
        .Field("RefTankControl", &RoadNavi::RefTankControl)
        .Field("StartRoadWaypointFound", &RoadNavi::StartRoadWaypointFound)
        .Field("Speed", &RoadNavi::Speed);
    t.Routine("MainTimer", &RoadNavi::MainTimer)
        .Method("CheckRoadWaypoint", &RoadNavi::CheckRoadWaypoint)
        .Method("SetNewDirection", &RoadNavi::SetNewDirection)
        .Method("SelectWaypoint", &RoadNavi::SelectWaypoint)
        .Method("CheckPlayerDistance", &RoadNavi::CheckPlayerDistance);
}

REGISTER_COMPONENT(RoadNavi);
