/*
 * Puts a tank to sleep when the player is far off and wakes it when he is near. Every six seconds
 * MainTimer measures the squared distance, picks the range that applies and calls EnableTank or
 * DisableTank if the state has to change. DisableTank leaves this component itself enabled, since
 * its timer is what brings the tank back.
 */
#include "vehicles/TankCTRL.h"

#include <algorithm>

#include "frame/RotatorGeneric.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoyalistManager.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"

namespace {

// Makes repeated calls harmless: a vehicle already listed is not entered twice, and null is
// ignored.
template <typename T> void AddOnce(std::vector<Ref<T>>& list, T* item) {
    if (!item) return;
    if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.push_back(Ref<T>(item));
}

void SetWheelsActive(const TankMotor& motor, bool on) {
    for (const Ref<RotatorGeneric>& wheel : motor.Wheels)
        if (wheel) wheel->GetObject().SetActive(on);
    Show(motor.WheelsFront, on);
}

} // namespace

void TankCTRL::OnEnable() {
    if (!Started()) return;
    // Ends the old loop first, so enabling again does not leave two running.
    StopAllRoutines();
    StartRoutine("MainTimer");
}

void TankCTRL::OnStart() { StartRoutine("MainTimer"); }

Routine TankCTRL::MainTimer() {
    for (;;) {
        co_await Wait(6.f);
        CheckPlayerNear();
        const MeshRenderer* mesh = RefTankMotor ? RefTankMotor->TankMainMeshRend.Get() : nullptr;
        // A tank without a mesh counts as visible. Both ranges are compared with a squared
        // distance, where 300 m would be 90000.
        const float range = !mesh || mesh->IsVisible() ? DisableRangeVisibleSqr : DisableRangeSqr;
        // A distance equal to the range disables. While the state already fits, neither method is
        // called.
        if (TankDisabled && range > DistanceToPlayerSqr) EnableTank();
        else if (!TankDisabled && range <= DistanceToPlayerSqr) DisableTank();
    }
}

void TankCTRL::CheckPlayerNear() {
    const Vector3 offset = GetTransform().Position() - PlayerMotor::PlayerPos;
    DistanceToPlayerSqr = glm::dot(offset, offset);
}

void TankCTRL::EnableTank() {
    // Without an AI the faction is 0, which matches no list here or in DisableTank.
    const int faction = RefTankAI ? RefTankAI->Faction : 0;
    if (faction == 1)
        if (RebelStrategyManager* rebels = RebelStrategyManager::Instance) AddOnce(rebels->VehiclesDeployed, RefTankControl.Get());
    if (RefTankMotor) RefTankMotor->SetEnabled(true);
    // TankAI::OnEnable takes over from here and turns the brain off again if the tank is passive.
    if (RefTankAI) RefTankAI->SetEnabled(true);
    if (RefTankControl) RefTankControl->SetEnabled(true);
    if (RefTankMotor && RefTankMotor->TankRigidbody) {
        // Kinematic is cleared before waking, so the body comes back under physics control.
        RefTankMotor->TankRigidbody->IsKinematic = false;
        RefTankMotor->TankRigidbody->WakeUp();
    }
    if (RefTankMotor) SetWheelsActive(*RefTankMotor, true);
    TankDisabled = false;
}

void TankCTRL::DisableTank() {
    const int faction = RefTankAI ? RefTankAI->Faction : 0;
    if (faction == 1) {
        if (RebelStrategyManager* rebels = RebelStrategyManager::Instance)
            AddOnce(rebels->VehiclesDeployedDisabled, RefTankControl.Get());
    } else if (faction == 13) {
        if (RoyalistManager* royalists = RoyalistManager::Instance)
            AddOnce(royalists->VehiclesDeployedDisabled, RefTankControl.Get());
    }
    if (RefTankMotor) RefTankMotor->SetEnabled(false);
    if (RefTankAI) {
        RefTankAI->SetEnabled(false);
        // The sensor is hidden directly, because the physics step that would end its pulse stops
        // with the AI.
        Show(RefTankAI->Detect, false);
    }
    if (RefTankControl) RefTankControl->SetEnabled(false);
    if (RefTankMotor && RefTankMotor->TankRigidbody) {
        RefTankMotor->TankRigidbody->IsKinematic = true;
        RefTankMotor->TankRigidbody->Sleep();
    }
    if (RefTankMotor) SetWheelsActive(*RefTankMotor, false);
    TankDisabled = true;
}

void TankCTRL::Describe(TypeInfo<TankCTRL>& t) {
    t.Field("RefTankMotor", &TankCTRL::RefTankMotor)
        .Field("RefTankControl", &TankCTRL::RefTankControl)
        .Field("RefTankAI", &TankCTRL::RefTankAI)
        .Field("TankDisabled", &TankCTRL::TankDisabled)
        .Field("DistanceToPlayerSqr", &TankCTRL::DistanceToPlayerSqr)
        .Field("DisableRangeSqr", &TankCTRL::DisableRangeSqr)
        .Field("DisableRangeVisibleSqr", &TankCTRL::DisableRangeVisibleSqr);
    t.Method("CheckPlayerNear", &TankCTRL::CheckPlayerNear)
        .Method("EnableTank", &TankCTRL::EnableTank)
        .Method("DisableTank", &TankCTRL::DisableTank);
    t.Routine("MainTimer", &TankCTRL::MainTimer);
}

REGISTER_COMPONENT(TankCTRL);
