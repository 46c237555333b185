#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Animator;
class TankControl;

// One ballistic-missile launcher vehicle: its ramp, its warhead, its target and its missile. The
// ramp must stand raised for a launch while the player is near; a lowered ramp reloads in 25 s.
class ScudControl : public Component {
public:
    Ref<TankControl> RefTankControl;           // the vehicle; the ramp sets its drive scale
    Ref<Animator> ScudMissileRampAnimator;     // bools "Raise" and "Lower"
    int WarheadType = 0;                       // 0 standard, 2 "ChemX", 3 "CloudX"
    ObjectRef MissileRamp;                     // raised while its local turn about x is in (250, 272) degrees
    ObjectRef ScudMissileOnRamp;               // the standard model, and where a missile leaves
    ObjectRef ScudMissileOnRampGreenCloud;
    ObjectRef ScudMissileOnRampEnergyCloud;
    bool MissileLoaded = false;
    Vector3 TargetCoordinates{0.f};            // (x, 2, z), written by the map
    bool TargetCoordinatesSet = false;
    ObjectRef ScudMissile;                     // the missile launched last

    void OnStart() override;

    void RaiseMissileRamp();
    void LowerMissileRamp();
    void ChangeMissileType();
    void FireScudMissile();
    void MissileReload();

    float RampAngle() const;                   // the ramp's local turn about x, 0 to 360 degrees

    static void Describe(TypeInfo<ScudControl>& t);

private:
    void ShowRampModel(int warhead, bool shown);
    void SpeedFactor(float factor);
};
