/*
 * Turns trigger contacts with rail nodes into steering for one owner, a locomotive or a car as the
 * TrainEngine flag says. Entering a node records it, has the owner choose its next node and then
 * raises the owner's inside flag. Leaving a node only lowers that flag.
 */
#include "vehicles/TrainNavColDetect.h"

#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "vehicles/RailroadNavCol.h"
#include "vehicles/TrainCar.h"
#include "vehicles/TrainEngine.h"

namespace {
bool IsNode(const Collider& c) { return c.GetObject().Tag == "RailNavCol"; }
} // namespace

void TrainNavColDetect::OnTriggerEnter(Collider& other) {
    if (!IsNode(other)) return;
    RailroadNavCol* node = other.GetObject().GetComponent<RailroadNavCol>();
    if (!node) return;
    RefRailroadNavCol = node;
    if (TrainEngine) {
        // The bool member TrainEngine hides the type of that name inside this class, so the type
        // needs the word class.
        if (class TrainEngine* engine = RefTrainEngine.Get()) engine->NewRailDirection(node);
    } else if (TrainCar* car = RefTrainCar.Get()) {
        car->NewRailDirection(node);
    }
    SetInside(true);
}

void TrainNavColDetect::OnTriggerExit(Collider& other) {
    if (IsNode(other)) SetInside(false);
}

// Const because it writes to the owner, not to the sensor; an unset owner is skipped.
void TrainNavColDetect::SetInside(bool inside) const {
    if (TrainEngine) {
        if (class TrainEngine* engine = RefTrainEngine.Get()) engine->InsideNavCol = inside;
    } else if (TrainCar* car = RefTrainCar.Get()) {
        car->InsideNavCol = inside;
    }
}

void TrainNavColDetect::Describe(TypeInfo<TrainNavColDetect>& t) {
    t.Field("RefTrainEngine", &TrainNavColDetect::RefTrainEngine)
        .Field("RefTrainCar", &TrainNavColDetect::RefTrainCar)
        .Field("TrainEngine", &TrainNavColDetect::TrainEngine)
        .Field("RefRailroadNavCol", &TrainNavColDetect::RefRailroadNavCol);
}

REGISTER_COMPONENT(TrainNavColDetect);
