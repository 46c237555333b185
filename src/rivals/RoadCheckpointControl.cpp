/*
 * Checks every two seconds whether the player is within 250 m and raises guards if the rebels hold
 * the post. PlayerInArea carries over from check to check, so that an arrival, which surely brings
 * guards, can be told from a stay, which only may.
 */
#include "rivals/RoadCheckpointControl.h"

#include "front/StrongpointControl.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadControl.h"

namespace {
constexpr float AreaSqr = 62500.f;             // 250 m
constexpr int Rebels = 1;
} // namespace

void RoadCheckpointControl::OnEnable() { RestartRoutine("MainTimer"); }

void RoadCheckpointControl::OnStart() {
    // Enabling may have started the loop already; a second one would double the checks and the
    // draws.
    if (!IsRoutineRunning("MainTimer")) StartRoutine("MainTimer");
}

Routine RoadCheckpointControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerInArea();
    }
}

void RoadCheckpointControl::CheckPlayerInArea() {
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    if (glm::dot(d, d) >= AreaSqr) {
        PlayerInArea = false;
        return;
    }
    if (!PlayerInArea) {
        PlayerInArea = true;
        if (Faction == Rebels) SpawnRebels();
    }
    // This draw is made on the arrival check too. At 0.01 every 2 s, a stay brings another group
    // about every 200 s on average.
    if (Faction == Rebels && Random::Value() < 0.01f) SpawnRebels();
}

void RoadCheckpointControl::SpawnRebels() {
    StrongpointControl* point = RefStrongpointControl.Get();
    if (!point) {
        Log::ProgrammingError("RoadCheckpointControl \"", GetObject().Name, "\": no capture point to raise its guards at");
        return;
    }
    int nr = 0;
    // The limit is drawn afresh each turn: after one or two guards the loop goes on, after three
    // only if 3 is drawn, after four it ends.
    do point->SpawnConfederateSoldier(nr++);
    while (nr <= Random::RangeInclusive(2, 3));
}

void RoadCheckpointControl::Describe(TypeInfo<RoadCheckpointControl>& t) {
    using R = RoadCheckpointControl;
    t.Field("Faction", &R::Faction)
        .Field("RefRoadControl", &R::RefRoadControl)
        .Field("RefStrongpointControl", &R::RefStrongpointControl)
        .Field("GateOpenBarrier", &R::GateOpenBarrier)
        .Field("GateClosedBarrier", &R::GateClosedBarrier)
        .Field("SecurityLevel", &R::SecurityLevel)
        .Field("PlayerInArea", &R::PlayerInArea);
    t.Routine("MainTimer", &R::MainTimer)
        .Method("CheckPlayerInArea", &R::CheckPlayerInArea)
        .Method("SpawnRebels", &R::SpawnRebels);
}

REGISTER_COMPONENT(RoadCheckpointControl);
