#pragma once
#include "platform/Component.h"

class MeshRenderer;
class TankCTRL;

// Turns a part of a model (propeller, radar, wheel) about one of its own axes while the model is
// seen, and, on a vehicle, while the player is within 150 m of it.
class RotatorGeneric : public Component {
public:
    Ref<TankCTRL> RefTankCTRL;                 // set when the part belongs to a vehicle
    bool AxisX = false, AxisY = false, AxisZ = false;   // the first set one, in this order, counts
    bool RotationOn = false;
    float Speed = 0.f;                         // tens of degrees per second
    bool InvertRotation = false;
    bool Rotating = false;                     // seen and near enough to turn now
    int FrameCounter = 0;                      // 0..30
    Ref<MeshRenderer> MeshRend;                // whose visibility decides

    void OnCreate() override;
    void OnStart() override;

    Routine UpdateRotation();

    static void Describe(TypeInfo<RotatorGeneric>& t);

private:
    void Turn();
};
