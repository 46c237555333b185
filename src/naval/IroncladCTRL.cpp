/*
 * Watches over a ship on an eight-second timer. Each pass first puts the ship to sleep or wakes it
 * by its distance from the player, then steers it towards the strategy's waypoints if there is a
 * primary one, and last handles the motor's reverse gear. Steering here means writing the waypoint
 * and the sailing flag into the motor. ShipDisabled remembers the state, so the parts are switched
 * when it changes and not on each pass.
 */
#include "naval/IroncladCTRL.h"

#include <cmath>

#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "naval/IroncladAI.h"
#include "naval/IroncladCol.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladMotor.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"

namespace {

int ActiveSector() { return WarManager::Instance ? WarManager::Instance->ActiveSector : 0; }

float DistanceSqr(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

void IroncladCTRL::OnStart() {
    StartRoutine("MainTimer");
    // A reference set beforehand is kept when the object has no such component.
    if (IroncladMotor* motor = GetComponent<IroncladMotor>()) RefIroncladMotor = motor;
    if (IroncladAI* ai = GetComponent<IroncladAI>()) RefIroncladAI = ai;
    if (IroncladCol* col = GetComponent<IroncladCol>()) RefIroncladCol = col;
    if (Rigidbody* body = GetComponent<Rigidbody>()) ShipRigidbody = body;
}

Routine IroncladCTRL::MainTimer() {
    co_await Wait(8.f);
    for (;;) {
        CheckRange();
        const UnionStrategyManager* plan = UnionStrategyManager::Instance;
        // Gunboats depend on the primary point too: without it the check is not made, even though
        // they steer for the landing point.
        if (plan && plan->NavyWaypointPrimary) CheckReturnToWaypoint();
        if (IroncladMotor* motor = RefIroncladMotor.Get()) {
            // Reverse lasts one pass. A ship found at speed 1 is put in reverse, eight seconds
            // later goes forward again whatever its speed, and is tested anew eight seconds after
            // that.
            if (motor->Reverse) motor->Reverse = false;
            else if (std::abs(motor->Speed) < 3.f) motor->Reverse = true;
        }
        co_await Wait(8.f);
    }
}

void IroncladCTRL::CheckRange() {
    if (!PlayerMotor::Player) return;
    const float q = DistanceSqr(GetTransform().Position(), PlayerMotor::Player->GetTransform().Position());
    if (q > DisablingRange * DisablingRange) {
        const int sector = ActiveSector();
        // In sectors 6 and 11 distant ships are not put to sleep. One already asleep stays so
        // until the player comes within range.
        if (sector == 6 || sector == 11 || ShipDisabled) return;
        DisableShip();
        ShipDisabled = true;
    } else if (ShipDisabled) {
        ActivateShip();
        ShipDisabled = false;
    }
}

void IroncladCTRL::Switch(bool on) {
    // This component is not among those switched off, since its timer has to notice the player's
    // return and call ActivateShip.
    if (RefIroncladMotor) RefIroncladMotor->SetEnabled(on);
    if (RefIroncladAI) RefIroncladAI->SetEnabled(on);
    if (RefIroncladCol) RefIroncladCol->SetEnabled(on);
    if (ShipRigidbody) {
        if (on) ShipRigidbody->WakeUp();
        else ShipRigidbody->Sleep();
    }
    Show(ShipObject, on);
    Show(Detection, on);
    Show(NavCols, on);
}

void IroncladCTRL::DisableShip() { Switch(false); }

void IroncladCTRL::ActivateShip() { Switch(true); }

// Side 2's ironclads steer for the primary point beyond 250 m of it; its gunboats with marines
// aboard for the landing point beyond 10 m, while there is one. Inside, any side stops steering.
void IroncladCTRL::CheckReturnToWaypoint() {
    const UnionStrategyManager* plan = UnionStrategyManager::Instance;
    IroncladMotor* motor = RefIroncladMotor.Get();
    const IroncladControl* ship = motor ? motor->RefIroncladControl.Get() : nullptr;
    // Waypoints are followed in sector 6 alone; elsewhere the motor's sailing flag is left as it
    // stands.
    if (ActiveSector() != 6 || !plan || !ship) return;
    auto steer = [&](const ObjectRef& point, float within) {
        if (!point) return;
        const Vector3 at = point->GetTransform().Position();
        // Compared squared: for 250 m the limit is 62500, and a ship exactly on it counts as
        // inside.
        if (DistanceSqr(GetTransform().Position(), at) > within * within) {
            if (ship->Faction != 2) return;
            motor->Waypoint = at;
            // In Opmode 1 the waypoint is still updated, but the sailing flag is not raised.
            if (motor->Opmode != 1) motor->SailingToWaypoint = true;
        } else {
            motor->SailingToWaypoint = false;
        }
    };
    if (ship->ShipType == 1) {
        steer(plan->NavyWaypointPrimary, 250.f);
    } else if (ship->ShipType == 2) {
        if (ship->Marines < 1) {
            // With no marines left to land, the gunboat has no reason to hold its course for the
            // shore.
            motor->SailingToWaypoint = false;
            return;
        }
        steer(plan->NavyLandMarinesPosition, 10.f);
    }
}

void IroncladCTRL::Describe(TypeInfo<IroncladCTRL>& t) {
    using C = IroncladCTRL;
    t.Field("DisablingRange", &C::DisablingRange)
        .Field("ShipDisabled", &C::ShipDisabled)
        .Field("RefIroncladMotor", &C::RefIroncladMotor)
        .Field("RefIroncladAI", &C::RefIroncladAI)
        .Field("RefIroncladCol", &C::RefIroncladCol)
        .Field("ShipRigidbody", &C::ShipRigidbody)
        .Field("ShipObject", &C::ShipObject)
        .Field("Detection", &C::Detection)
        .Field("NavCols", &C::NavCols);
    t.Method("CheckRange", &C::CheckRange)
        .Method("DisableShip", &C::DisableShip)
        .Method("ActivateShip", &C::ActivateShip)
        .Method("CheckReturnToWaypoint", &C::CheckReturnToWaypoint);
    // OnStart starts the routine by this name.
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(IroncladCTRL);
