/*
 * Walks a camel or cart along the road graph by turning its body once a second, while the horse
 * body supplies the movement. MainTimer, begun by OnEnable, runs CheckRoadWaypoint and then
 * CheckPlayerDistance. Arrival at the front node leads through SelectWaypoint to a new front and
 * rear node and a fresh heading. SetNewDirection also sets or clears the horse's
 * RoadNaviReversing.
 */
#include "rivals/RoadNaviCamel.h"

#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/CamelManager.h"
#include "vehicles/HorseControl.h"
#include "vehicles/VehicleManager.h"

namespace {
constexpr float StartNodeRange = 50.f;
constexpr float NodeReachedSqr = 100.f;        // 10 m
constexpr float StuckSpeed = 1.f;              // m/s
} // namespace

void RoadNaviCamel::OnEnable() { RestartRoutine("MainTimer"); }

// Finding no node does not stop the timer: the steering calls then return early, but the distance
// check can still send the body back to its pool.
void RoadNaviCamel::OnStart() {
    if (RoadwaypointFront) {                   // its pool has set it on its way
        // No heading is set here; the first one comes with the timer's first pass.
        StartRoadWaypointFound = true;
        return;
    }
    const RoadManager* roads = RoadManager::Instance;
    RoadControl* start = roads ? roads->StartRoadWaypoint(GetTransform().Position(), StartNodeRange) : nullptr;
    if (!start) return;
    RoadwaypointFront = start;
    StartRoadWaypointFound = true;
    SetNewDirection();
}

Routine RoadNaviCamel::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        const HorseControl* body = RefHorseControl.Get();
        // A dead or ridden body is neither steered nor recalled, but the loop lives on and resumes
        // once the condition passes.
        if (!body || body->Dead || body->PlayerIsRiding) continue;
        CheckRoadWaypoint();
        CheckPlayerDistance();
    }
}

void RoadNaviCamel::CheckRoadWaypoint() {
    SetNewDirection();
    const RoadControl* front = RoadwaypointFront.Get();
    if (!front) return;
    const Vector3 d = front->GetTransform().Position() - GetTransform().Position();
    // The distance includes height, and exactly 10 m counts as reached.
    if (glm::dot(d, d) <= NodeReachedSqr) SelectWaypoint();
}

void RoadNaviCamel::SetNewDirection() {
    if (!RoadwaypointFront) return;
    Transform& body = GetTransform();
    const Vector3 to = RoadwaypointFront->GetTransform().Position() - body.Position();
    if (to.x == 0.f && to.z == 0.f) return;
    // A node straight along +z has bearing 0, so the body faces 4 to 10 degrees past it.
    float yaw = glm::degrees(std::atan2(to.x, to.z)) + Random::Range(4.f, 10.f);
    HorseControl* horse = RefHorseControl.Get();
    const Rigidbody* rb = horse ? horse->HorseRigidbody.Get() : nullptr;
    Speed = rb ? glm::length(rb->Velocity()) : 0.f;
    // A horse without a rigidbody has Speed 0 and so counts as stuck. Both draws together turn it
    // 20 to 34 degrees off the node.
    if (horse && Speed < StuckSpeed) {
        horse->RoadNaviReversing = true;       // stuck: back up on a turned heading
        yaw += Random::Range(16.f, 24.f);
    }
    // May clear the flag set just above, so about 7 in 10 stuck updates leave the horse reversing.
    if (horse && Random::Value() < 0.3f) horse->RoadNaviReversing = false;
    const Vector3 e = body.EulerAngles();
    // Pitch and roll are written back unchanged; only the yaw is replaced.
    body.SetEulerAngles({e.x, yaw, e.z});
}

void RoadNaviCamel::SelectWaypoint() {
    // RandomStep updates both references in place; without a step the heading already set this
    // pass remains.
    if (RoadControl::RandomStep(RoadwaypointFront, RoadwaypointRear)) SetNewDirection();
}

void RoadNaviCamel::CheckPlayerDistance() {
    CamelManager* pool = CamelManager::Instance;
    const VehicleManager* traffic = VehicleManager::Instance;
    // Both managers are needed: the range is read from the vehicle pool, while the body goes back
    // to the camel pool.
    if (!pool || !traffic) return;
    const Object* player = PlayerMotor::Player.Get();
    const Vector3 d = GetTransform().Position() - (player ? player->GetTransform().Position() : PlayerMotor::PlayerPos);
    if (glm::dot(d, d) >= traffic->ReturnToPoolRange * traffic->ReturnToPoolRange) pool->ReturnCamelToPool(*this);
}

void RoadNaviCamel::Describe(TypeInfo<RoadNaviCamel>& t) {
    using R = RoadNaviCamel;
    t.Field("RoadwaypointFront", &R::RoadwaypointFront)
        .Field("RoadwaypointRear", &R::RoadwaypointRear)
        .Field("StartRoadWaypointFound", &R::StartRoadWaypointFound)
        .Field("RefHorseControl", &R::RefHorseControl)
        .Field("Speed", &R::Speed);
    t.Routine("MainTimer", &R::MainTimer)
        .Method("CheckRoadWaypoint", &R::CheckRoadWaypoint)
        .Method("SetNewDirection", &R::SetNewDirection)
        .Method("SelectWaypoint", &R::SelectWaypoint)
        .Method("CheckPlayerDistance", &R::CheckPlayerDistance);
}

REGISTER_COMPONENT(RoadNaviCamel);
