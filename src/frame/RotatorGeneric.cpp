/*
 * Turns a model part in small steps from a routine that wakes about thirty times a second.
 * OnCreate settles which renderer stands for the part, OnStart starts the routine, and
 * UpdateRotation decides from visibility and distance whether Turn may run. The last decision is
 * kept in Rotating between checks.
 */
#include "frame/RotatorGeneric.h"

#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "vehicles/TankCTRL.h"
#include "vehicles/TankMotor.h"

namespace {
constexpr float TickSeconds = 0.033f;
// Compared with a squared distance, so no square root is needed: 150 x 150 = 22500.
constexpr float VehicleTurnRangeSqr = 22500.f;   // 150 m
} // namespace

void RotatorGeneric::OnCreate() {
    // A renderer that is already set is kept.
    if (MeshRend) return;
    // A vehicle's part goes by the vehicle's main mesh, not its own; without a motor there is
    // none, and the component switches itself off below.
    if (RefTankCTRL)
        MeshRend = RefTankCTRL->RefTankMotor ? RefTankCTRL->RefTankMotor->TankMainMeshRend : nullptr;
    else
        MeshRend = GetComponent<MeshRenderer>();
    if (!MeshRend) SetEnabled(false);                // nothing tells whether the part is seen
}

void RotatorGeneric::OnStart() { StartRoutine("UpdateRotation"); }

// Visibility and range are asked only every third tick; the part turns on every tick between.
Routine RotatorGeneric::UpdateRotation() {
    co_await Wait(TickSeconds);
    for (;;) {
        if (RotationOn) {
            // After 30 comes 0, and both divide by three, so two checks follow each other at the
            // wrap.
            if (++FrameCounter > 30) FrameCounter = 0;
            if (FrameCounter % 3 == 0) {
                if (!MeshRend) {
                    SetEnabled(false);
                } else {
                    Rotating = MeshRend->IsVisible();
                    if (RefTankCTRL && RefTankCTRL->DistanceToPlayerSqr > VehicleTurnRangeSqr) Rotating = false;
                }
            }
            if (Rotating) Turn();
        }
        co_await Wait(TickSeconds);
    }
}

void RotatorGeneric::Turn() {
    const Vector3 axis = AxisX ? Vector3(1, 0, 0) : AxisY ? Vector3(0, 1, 0) : AxisZ ? Vector3(0, 0, 1) : Vector3(0.f);
    // With no axis chosen there is nothing to turn about.
    if (axis == Vector3(0.f)) return;
    // For example, Speed 36 over a delta of 0.02 s gives 36 x 10 x 0.02 = 7.2 degrees.
    const float degrees = Speed * 10.f * Time::DeltaTime() * (InvertRotation ? -1.f : 1.f);
    Transform& t = GetTransform();
    // Multiplying on the right applies the turn in the part's own frame, so the axis follows
    // however the part already stands.
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees), axis));
}

void RotatorGeneric::Describe(TypeInfo<RotatorGeneric>& t) {
    t.Field("RefTankCTRL", &RotatorGeneric::RefTankCTRL)
        .Field("AxisX", &RotatorGeneric::AxisX)
        .Field("AxisY", &RotatorGeneric::AxisY)
        .Field("AxisZ", &RotatorGeneric::AxisZ)
        .Field("RotationOn", &RotatorGeneric::RotationOn)
        .Field("Speed", &RotatorGeneric::Speed)
        .Field("InvertRotation", &RotatorGeneric::InvertRotation)
        .Field("Rotating", &RotatorGeneric::Rotating)
        .Field("FrameCounter", &RotatorGeneric::FrameCounter)
        .Field("MeshRend", &RotatorGeneric::MeshRend);
    t.Routine("UpdateRotation", &RotatorGeneric::UpdateRotation);
}

REGISTER_COMPONENT(RotatorGeneric);
