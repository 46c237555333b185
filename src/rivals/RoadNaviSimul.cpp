/*
 * Moves a marker over the road graph in jumps, each a delayed call that schedules the next.
 * MoveToNextRoadWaypoint puts the object on the front node and calls CheckRoadWaypoint, which
 * picks a further node and has SetNewDirection time the hop to it. Beside this chain, MainTimer
 * measures the player's distance and sets ForcesSpawned, which makes the next hop return without
 * scheduling another. SpawnMassiveVehicleInvasion stands apart from the travel and scatters rebel
 * pickups around the player.
 */
#include "rivals/RoadNaviSimul.h"

#include "frame/QuickTextUI.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNaviHelpers.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"

namespace {

constexpr float StartSearchSqr = 1600.f;       // 40 m
constexpr float NearSqr = 160000.f;            // 400 m: it stops for good
constexpr float MassiveNearSqr = 40000.f, MassiveFarSqr = 250000.f;   // 200 m to 500 m from the player

} // namespace

void RoadNaviSimul::OnEnable() {
    // On the first enable OnStart has not run yet and starts the timer itself; this branch serves
    // later enables.
    if (Started()) RestartRoutine("MainTimer");
}

void RoadNaviSimul::OnStart() {
    // Matters when the front node is already set: it schedules a hop and may step on. A node found
    // by the search then replaces that front, and SetNewDirection cancels the earlier hop. With no
    // node in range, the preset route goes on.
    CheckRoadWaypoint();
    CheckForAnyRoadWaypointNear();
    if (StartRoadWaypointFound) SetNewDirection();
    RestartRoutine("MainTimer");
}

// The last node within 40 m, in the registry's order, is where it starts.
void RoadNaviSimul::CheckForAnyRoadWaypointNear() {
    // A miss leaves the front node and the flag as they were.
    if (RoadControl* node = armies::LastRoadNodeWithin(GetTransform().Position(), StartSearchSqr)) {
        RoadwaypointFront = node;
        StartRoadWaypointFound = true;
    }
}

Routine RoadNaviSimul::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        CheckPlayerDistance();
        // A one-way latch: nothing here clears it when the player leaves. The test is strict, so
        // at exactly 400 m the marker still travels.
        if (PlayerDistSqr < NearSqr && !ForcesSpawned) ForcesSpawned = true;
    }
}

void RoadNaviSimul::CheckPlayerDistance() {
    const Vector3 player = PlayerMotor::Instance ? PlayerMotor::Instance->GetTransform().Position() : PlayerMotor::PlayerPos;
    PlayerDistSqr = armies::DistanceSqr(GetTransform().Position(), player);
}

void RoadNaviSimul::CheckRoadWaypoint() {
    // Scheduling before choosing keeps the chain alive: if SelectWaypoint makes no step, the hop
    // timed here still fires. Right after a jump the distance is 0, so that retry comes in 1 s.
    SetNewDirection();
    if (RoadwaypointFront) SelectWaypoint();
}

// The hop comes d x SpeedkmH / 3.6 + 1 seconds on: on its own node, 1 s.
void RoadNaviSimul::SetNewDirection() {
    const RoadControl* front = RoadwaypointFront.Get();
    if (!front) return;
    const float d = glm::length(front->GetTransform().Position() - GetTransform().Position());
    // Keeps a single hop pending. CheckRoadWaypoint can come through here twice, and without the
    // cancel both calls would fire.
    CancelInvoke("MoveToNextRoadWaypoint");
    // At the default 20, a node 36 m away gives 36 x 20 x 0.277778 + 1, about 201 s.
    Invoke("MoveToNextRoadWaypoint", d * SpeedkmH * 0.277778f + 1.f);
}

// The road walkers' one step; a draw back the way it came keeps it on its node until the hop
// already scheduled brings the next choice, and a node without links makes no step.
void RoadNaviSimul::SelectWaypoint() {
    if (RoadControl::RandomStep(RoadwaypointFront, RoadwaypointRear)) SetNewDirection();
}

// A checkpoint on the node is no bar to it.
void RoadNaviSimul::MoveToNextRoadWaypoint() {
    // Returning here ends the chain, since the next hop is scheduled only through
    // CheckRoadWaypoint below. The first test covers a delayed call that arrives while the object
    // is being removed.
    if (GetObject().DestroyPending() || ForcesSpawned) return;
    const RoadControl* front = RoadwaypointFront.Get();
    if (!front) return;
    // The position must change before the next choice, because the delay is measured from where
    // the marker stands.
    GetTransform().SetPosition(front->GetTransform().Position());
    CheckRoadWaypoint();
}

void RoadNaviSimul::SpawnMassiveVehicleInvasion() {
    const RoadManager* roads = RoadManager::Instance;
    const RebelStrategyManager* strategy = RebelStrategyManager::Instance;
    const RebelManager* rebels = RebelManager::Instance;
    if (roads && strategy && rebels) {
        for (const Ref<RoadControl>& node : roads->RoadWaypoints) {
            // About half the nodes drop out by the draw, before their distance is looked at.
            if (Random::Value() <= 0.5f || !node) continue;
            const float d = armies::DistanceSqr(node->GetTransform().Position(), PlayerMotor::PlayerPos);
            if (d <= MassiveNearSqr || d >= MassiveFarSqr) continue;
            // The cap is read again at each node, so vehicles that join the list during the loop
            // count against it.
            if (static_cast<int>(strategy->VehiclesDeployed.size()) >= strategy->MaxRebelVehiclesActive) continue;
            // The second draw happens only when the first fails, which makes the shares 50% APC,
            // 20% S5U16 and 30% ZU23.
            const TemplateRef& prefab = Random::Value() < 0.5f   ? rebels->RebelSumo_Samurai_APC_T1
                                        : Random::Value() < 0.4f ? rebels->RebelSumo_Samurai_S5U16_T1
                                                                 : rebels->RebelSumo_Samurai_ZU23_T1;
            if (!prefab) continue;
            // Shifts x and z by whole metres from -8 to 7 and keeps the node's height.
            const Vector3 at = node->GetTransform().Position() +
                               Vector3(static_cast<float>(Random::RangeInclusive(-8, 7)), 0.f, static_cast<float>(Random::RangeInclusive(-8, 7)));
            const Quaternion heading = Math::Euler({0.f, static_cast<float>(Random::RangeInclusive(0, 359)), 0.f});
            if (Object* v = Instantiate(prefab, at, heading)) Vehicle = v;
        }
    }
    // Stands outside the manager check, so the text appears even when no vehicle was placed.
    const char* message = Random::Value() < 0.5f ? "Massive Rebel Attack" : "Rebels are Attacking";
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(message);
}

void RoadNaviSimul::Describe(TypeInfo<RoadNaviSimul>& t) {
    using R = RoadNaviSimul;
    t.Field("RoadwaypointFront", &R::RoadwaypointFront)
        .Field("RoadwaypointRear", &R::RoadwaypointRear)
        .Field("StartRoadWaypointFound", &R::StartRoadWaypointFound)
        .Field("SpeedkmH", &R::SpeedkmH)
        .Field("PlayerDistSqr", &R::PlayerDistSqr)
        .Field("ForcesSpawned", &R::ForcesSpawned)
        .Field("Vehicle", &R::Vehicle);
    // Invoke and CancelInvoke find the hop by its name, so "MoveToNextRoadWaypoint" must read the
    // same here and in SetNewDirection.
    t.Method("CheckRoadWaypoint", &R::CheckRoadWaypoint)
        .Method("CheckForAnyRoadWaypointNear", &R::CheckForAnyRoadWaypointNear)
        .Method("SetNewDirection", &R::SetNewDirection)
        .Method("SelectWaypoint", &R::SelectWaypoint)
        .Method("MoveToNextRoadWaypoint", &R::MoveToNextRoadWaypoint)
        .Method("CheckPlayerDistance", &R::CheckPlayerDistance)
        .Method("SpawnMassiveVehicleInvasion", &R::SpawnMassiveVehicleInvasion);
    t.Routine("MainTimer", &R::MainTimer);
}

REGISTER_COMPONENT(RoadNaviSimul);
