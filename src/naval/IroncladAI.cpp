/*
 * Runs two independent timers for a warship: one sets the helm, the other keeps the ship target.
 * The sensors' findings arrive in public fields, the list of ships seen and the two bow flags, and
 * are read here at the next tick. Target choice prunes the list as it goes, and a separate check
 * then drops a target that is sunk or gone.
 */
#include "naval/IroncladAI.h"

#include <algorithm>

#include "naval/IroncladControl.h"
#include "naval/IroncladMotor.h"
#include "platform/Describe.h"
#include "platform/Random.h"

namespace {

// Null both for an empty reference and for an object that is no ship, so callers treat the two
// alike.
const IroncladControl* ShipOf(const ObjectRef& ship) { return ship ? ship->GetComponent<IroncladControl>() : nullptr; }

} // namespace

void IroncladAI::OnStart() {
    StartRoutine("MainTimer");
    StartRoutine("TargetingTimer");
}

Routine IroncladAI::MainTimer() {
    for (;;) {
        co_await Wait(static_cast<float>(Random::RangeInclusive(1, 3)));
        ShipNavUpdate();
    }
}

Routine IroncladAI::TargetingTimer() {
    for (;;) {
        co_await Wait(4.f);
        if (!EnemyShipsNear.empty()) TargetSelection();
        // A target out of range stays while no other ship qualifies; once it is sunk or gone it
        // goes too, list or no list, or the ship would fire on the wreck and then on nothing.
        DropLostTarget();
    }
}

void IroncladAI::DropLostTarget() {
    const IroncladControl* target = ShipOf(TargetMain);
    if (!target || target->Destroyed) TargetMain = nullptr;
}

void IroncladAI::TargetSelection() {
    const Vector3 here = GetTransform().Position();
    // Distances are compared squared to spare the root: a range of 800 gives 640000.
    const float range = TargetRemovalRange * TargetRemovalRange;
    for (const ObjectRef& entry : EnemyShipsNear) {
        const IroncladControl* ship = ShipOf(entry);
        if (!ship || ship->Destroyed) {
            // Only noted here, because erasing from the list inside this loop would invalidate its
            // iterators.
            TargetsToRemove.push_back(entry);
            continue;
        }
        const Vector3 d = entry->GetTransform().Position() - here;
        const float distanceSqr = glm::dot(d, d);
        if (distanceSqr > range) {
            TargetsToRemove.push_back(entry);
            continue;
        }
        // The first match in order of sighting wins, not the nearest: with ships at 900, 600 and
        // 200, the first is marked for removal, the one at 600 becomes the target and the last is
        // not examined.
        TargetMain = entry;
        TargetMainDistanceSqr = distanceSqr;
        break;
    }
    // Matters when the loop found no ship and the old target is still set.
    if (const IroncladControl* target = ShipOf(TargetMain); target && target->Destroyed) TargetMain = nullptr;
    for (const ObjectRef& gone : TargetsToRemove) {
        // The entry is looked up again by value, since earlier erasures shift the positions.
        auto at = std::find(EnemyShipsNear.begin(), EnemyShipsNear.end(), gone);
        if (at != EnemyShipsNear.end()) EnemyShipsNear.erase(at);
    }
    TargetsToRemove.clear();
}

void IroncladAI::ShipNavUpdate() {
    IroncladMotor* motor = RefIroncladMotor.Get();
    if (!motor) return;
    // With land on both sides neither feeler can decide, so the helm goes hard over one way.
    if (LeftCollision && RightCollision) motor->TurnLeftRight = 1.f;
    else if (LeftCollision) motor->TurnLeftRight = 0.8f;
    else if (RightCollision) motor->TurnLeftRight = -0.8f;
    else if (Random::Value() > 0.25f) motor->TurnLeftRight = 0.f;
    else motor->TurnLeftRight = Random::Value() > 0.5f ? 0.25f : -0.25f;
}

void IroncladAI::Describe(TypeInfo<IroncladAI>& t) {
    using C = IroncladAI;
    t.Field("RefIroncladMotor", &C::RefIroncladMotor)
        .Field("ShipDetect", &C::ShipDetect)
        .Field("LeftCollision", &C::LeftCollision)
        .Field("RightCollision", &C::RightCollision)
        .Field("LandTargetDetect", &C::LandTargetDetect)
        .Field("EnemyShipsNear", &C::EnemyShipsNear)
        .Field("TargetsToRemove", &C::TargetsToRemove)
        .Field("TargetRemovalRange", &C::TargetRemovalRange)
        .Field("TargetMain", &C::TargetMain)
        .Field("TargetMainDistanceSqr", &C::TargetMainDistanceSqr)
        .Field("EnemySoldiersNear", &C::EnemySoldiersNear);
    t.Method("TargetSelection", &C::TargetSelection).Method("ShipNavUpdate", &C::ShipNavUpdate);
    // These names must match the strings given to StartRoutine.
    t.Routine("MainTimer", &C::MainTimer).Routine("TargetingTimer", &C::TargetingTimer);
}

REGISTER_COMPONENT(IroncladAI);
