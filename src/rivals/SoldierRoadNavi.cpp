/*
 * Steers a walking soldier by turning his body towards one road node after another, once a second.
 * StartTrafficMode records the return spot, looks for a first node and starts the timer only if it
 * finds one. Each tick of a civilian then goes through ResidentRoadNaviUpdate, which turns him,
 * moves on to another node when he is close, and checks distance and time. Both limits end in
 * StopTrafficMode. StartPositionSet ties the two ends together: without it neither the return nor
 * the home check does anything.
 */
#include "rivals/SoldierRoadNavi.h"

#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"

namespace {
// The three distance limits are squared to match SqrDistance, which takes no root: 150 m is stored
// as 150 * 150 = 22500. LongestWalk is in plain seconds.
constexpr float StartNodeRangeSqr = 2500.f;    // 50 m
constexpr float NodeReachedSqr = 100.f;        // 10 m
constexpr float FarFromHomeSqr = 22500.f;      // 150 m
constexpr float LongestWalk = 180.f;           // seconds

float SqrDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}
} // namespace

// Only the timer is restarted here. The walk's clock and start position keep their values;
// StartTrafficMode is what resets them.
void SoldierRoadNavi::OnEnable() {
    if (RefSoldierMotor && RefSoldierMotor->DesertTraffic) RestartRoutine("MainTimer");
}

void SoldierRoadNavi::StartTrafficMode() {
    SoldierMotor* body = RefSoldierMotor.Get();
    TimeSpentInRoadNaviMode = 0.f;
    // The return spot is taken before the shopkeeper and node checks, from the body if there is
    // one and otherwise from this object.
    StartPosition = (body ? body->GetTransform() : GetTransform()).Position();
    StartPositionSet = true;
    if (!body || body->ShopKeeper) return;
    CheckForAnyRoadWaypointNear();
    if (!StartRoadWaypointFound) return;
    body->RoadNaviOn = true;
    SetNewDirection();
    // OnEnable may have started the timer already, and a second one would count two seconds of
    // walking for each real one.
    if (!IsRoutineRunning("MainTimer")) StartRoutine("MainTimer");
}

void SoldierRoadNavi::CheckForAnyRoadWaypointNear() {
    const RoadManager* roads = RoadManager::Instance;
    SoldierMotor* body = RefSoldierMotor.Get();
    // Each walk finds its own start: a node of an earlier walk does not count.
    StartRoadWaypointFound = false;
    RoadwaypointRear = nullptr;
    if (!roads || !body) return;
    const Vector3 here = body->GetTransform().Position();
    for (const Ref<RoadControl>& node : roads->RoadWaypoints) {
        // A node at exactly 50 m is already out of range, as 2500 >= 2500.
        if (!node || SqrDistance(node->GetTransform().Position(), here) >= StartNodeRangeSqr) continue;
        RoadwaypointFront = node;
        StartRoadWaypointFound = true;
        if (SoldierAI* brain = body->FromSoldierAI.Get()) brain->Waypoint = node->GetTransform().Position();
    }
}

Routine SoldierRoadNavi::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        if (RefSoldierMotor && RefSoldierMotor->Civilian) ResidentRoadNaviUpdate();
    }
}

// The time test comes last and uses >, so at one second per call the 181st call of a walk ends it.
// If the home check has ended it earlier in the same pass, the second stop moves nobody, because
// StartPositionSet is false by then.
void SoldierRoadNavi::ResidentRoadNaviUpdate() {
    TimeSpentInRoadNaviMode += 1.f;
    const SoldierMotor* body = RefSoldierMotor.Get();
    if (!body || body->Dead) return;
    CheckRoadWaypoint();
    CheckHomeDistance();
    if (TimeSpentInRoadNaviMode > LongestWalk) StopTrafficMode();
}

// The heading is set afresh before the reach test, so a body pushed off its line turns back to its
// node on the next pass.
void SoldierRoadNavi::CheckRoadWaypoint() {
    SetNewDirection();
    const RoadControl* front = RoadwaypointFront.Get();
    if (!front || !RefSoldierMotor) return;
    if (SqrDistance(front->GetTransform().Position(), RefSoldierMotor->GetTransform().Position()) <= NodeReachedSqr)
        SelectWaypoint();
}

void SoldierRoadNavi::SetNewDirection() {
    if (!RoadwaypointFront || !RefSoldierMotor) return;
    Transform& body = RefSoldierMotor->GetTransform();
    const Vector3 to = RoadwaypointFront->GetTransform().Position() - body.Position();
    // Straight above or below the node there is no level direction to take, so the old heading
    // stays.
    if (to.x == 0.f && to.z == 0.f) return;
    // Yaw is measured from +z towards +x, hence x before z. For a node due +x, atan2 gives 90
    // degrees, and the random 8 to 16 make it 98 to 106.
    const float yaw = glm::degrees(std::atan2(to.x, to.z)) + Random::Range(8.f, 16.f);
    const Vector3 e = body.EulerAngles();
    body.SetEulerAngles({e.x, yaw, e.z});
}

void SoldierRoadNavi::SelectWaypoint() {
    if (RoadControl::RandomStep(RoadwaypointFront, RoadwaypointRear)) SetNewDirection();
}

// The LOD1 mesh is asked first, which spares the search through the children of SoldierMesh when
// it already shows. Without a body he counts as unseen.
bool SoldierRoadNavi::SeenByACamera() const {
    const SoldierMotor* body = RefSoldierMotor.Get();
    if (!body) return false;
    if (body->SoldierLOD1MeshRend && body->SoldierLOD1MeshRend->IsVisible()) return true;
    const Object* skinned = body->SoldierMesh.Get();
    if (!skinned) return false;
    for (const MeshRenderer* part : skinned->GetComponentsInChildren<MeshRenderer>())
        if (part->IsVisible()) return true;
    return false;
}

// Home is his building if he has one, otherwise the spot where the walk began. Distance alone does
// not end the walk: at 160 m, 25600 is over 22500, yet he goes on while a camera sees him, so that
// he does not vanish in view.
void SoldierRoadNavi::CheckHomeDistance() {
    const SoldierMotor* body = RefSoldierMotor.Get();
    if (!StartPositionSet || !body) return;
    const Vector3 home = body->HomeBuilding ? body->HomeBuilding->GetTransform().Position() : StartPosition;
    DistanceToHomeSqr = SqrDistance(body->GetTransform().Position(), home);
    if (DistanceToHomeSqr > FarFromHomeSqr && !SeenByACamera()) StopTrafficMode();
}

void SoldierRoadNavi::StopTrafficMode() {
    SoldierMotor* body = RefSoldierMotor.Get();
    // Without a walk under way there is no spot to go back to.
    if (body && StartPositionSet) {
        // A body with a rigidbody is moved through it, so that physics and the transform agree on
        // the new place.
        if (Rigidbody* rb = body->HumanRigidBody.Get()) rb->Teleport(StartPosition, body->GetTransform().Rotation());
        else body->GetTransform().SetPosition(StartPosition);
    }
    StartPositionSet = false;
    if (body) body->RoadNaviOn = false;
    StopRoutine("MainTimer");
}

void SoldierRoadNavi::Describe(TypeInfo<SoldierRoadNavi>& t) {
    using N = SoldierRoadNavi;
    t.Field("RoadwaypointFront", &N::RoadwaypointFront).Field("RoadwaypointRear", &N::RoadwaypointRear)
        .Field("StartRoadWaypointFound", &N::StartRoadWaypointFound).Field("StartPosition", &N::StartPosition)
        .Field("StartPositionSet", &N::StartPositionSet).Field("TimeSpentInRoadNaviMode", &N::TimeSpentInRoadNaviMode)
        .Field("RefSoldierMotor", &N::RefSoldierMotor).Field("DistanceToHomeSqr", &N::DistanceToHomeSqr);
    t.Method("StartTrafficMode", &N::StartTrafficMode).Method("StopTrafficMode", &N::StopTrafficMode)
        .Method("ResidentRoadNaviUpdate", &N::ResidentRoadNaviUpdate).Method("CheckRoadWaypoint", &N::CheckRoadWaypoint)
        .Method("SetNewDirection", &N::SetNewDirection).Method("SelectWaypoint", &N::SelectWaypoint)
        .Method("CheckHomeDistance", &N::CheckHomeDistance)
        .Method("CheckForAnyRoadWaypointNear", &N::CheckForAnyRoadWaypointNear);
    // This name must stay the same as the string used to start, restart and stop the routine
    // above.
    t.Routine("MainTimer", &N::MainTimer);
}

REGISTER_COMPONENT(SoldierRoadNavi);
