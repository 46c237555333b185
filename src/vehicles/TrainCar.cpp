/*
 * Carries a car along the rails without any coupling: it copies the locomotive's speed, moves
 * along its own forward axis and steers by its own pair of nodes through TrainRails. OnStart
 * borrows the locomotive's nodes where the car has none. OnFrame takes over a change of the
 * locomotive's direction, and MainTimer corrects the facing in between.
 */
#include "vehicles/TrainCar.h"

#include "platform/Describe.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "vehicles/RailroadNavCol.h"
#include "frame/RotatorGeneric.h"
#include "vehicles/TrainEngine.h"
#include "vehicles/TrainRails.h"

void TrainCar::OnStart() {
    if (TrainEngine* engine = RefTrainEngine.Get()) {
        if (!ForwardNavCol) ForwardNavCol = engine->ForwardNavCol;
        if (!ReverseNavCol) ReverseNavCol = engine->ReverseNavCol;
        if (engine->ForwardNavCol) Direction = engine->ForwardNavCol->GetTransform().Position() - GetTransform().Position();
    }
    StartRoutine("MainTimer");
}

void TrainCar::OnFrame() {
    const TrainEngine* engine = RefTrainEngine.Get();
    if (!engine || !engine->TrainStarted) return;
    SpeedCurrent = engine->SpeedCurrent;
    // Comparing with its own flag makes each turn-about act once; between nodes no new node is
    // sought, and CourseCorrection aims with the pair it has.
    if (engine->Reverse != Reverse) {
        Reverse = engine->Reverse;
        if (InsideNavCol) NewRailDirection(Reverse ? ReverseNavCol.Get() : ForwardNavCol.Get());
    }
    Transform& t = GetTransform();
    // The car is not turned round in reverse: at -2 m/s a frame of 0.02 s moves it 0.04 m
    // backwards.
    t.SetPosition(t.Position() + t.Forward() * (SpeedCurrent * Time::DeltaTime()));
}

void TrainCar::NewRailDirection(RailroadNavCol* node) {
    if (!node) return;
    TrainRails::NextNode(GetTransform().Position(), *node, Reverse, ForwardNavCol, ReverseNavCol, Direction);
    CourseCorrection();
}

// The locomotive turns to its old Direction even without the node it needs; a car does not.
void TrainCar::CourseCorrection() {
    if (TrainRails::AimAtNodes(GetTransform(), Reverse, ForwardNavCol, ReverseNavCol, Direction))
        TrainRails::Face(GetTransform(), Direction);
}

Routine TrainCar::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        const TrainEngine* engine = RefTrainEngine.Get();
        if (!engine) continue;
        for (const Ref<RotatorGeneric>& wheel : WheelRefRotatorGeneric) {
            if (!wheel) continue;
            // The sign is kept, so in reverse the wheels get a negative speed.
            wheel->Speed = engine->SpeedCurrent * 10.f;
            wheel->RotationOn = SpeedCurrent != 0.f;
        }
        if (engine->TrainStarted) CourseCorrection();
    }
}

void TrainCar::Describe(TypeInfo<TrainCar>& t) {
    t.Field("RefTrainEngine", &TrainCar::RefTrainEngine)
        .Field("WheelRefRotatorGeneric", &TrainCar::WheelRefRotatorGeneric)
        .Field("ForwardNavCol", &TrainCar::ForwardNavCol)
        .Field("ReverseNavCol", &TrainCar::ReverseNavCol)
        .Field("InsideNavCol", &TrainCar::InsideNavCol)
        .Field("Reverse", &TrainCar::Reverse)
        .Field("SpeedCurrent", &TrainCar::SpeedCurrent)
        .Field("Direction", &TrainCar::Direction);
    t.Method("CourseCorrection", &TrainCar::CourseCorrection);
    t.Routine("MainTimer", &TrainCar::MainTimer);
}

REGISTER_COMPONENT(TrainCar);
