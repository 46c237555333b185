#pragma once
#include "platform/Component.h"

class TankAI;
class TankControl;
class TankMotor;

// A vehicle's distance switch: every 6 s it switches a vehicle far from the player off (no driving,
// no AI step, no physics) and one that came back into range on again; a vehicle in sight keeps
// running farther out. Others read the distance it measured.
class TankCTRL : public Component {
public:
    Ref<TankMotor> RefTankMotor;
    Ref<TankControl> RefTankControl;
    Ref<TankAI> RefTankAI;
    bool TankDisabled = false;
    float DistanceToPlayerSqr = 0.f;           // square metres, at the last check
    float DisableRangeSqr = 250000.f;          // 500 m, unseen
    float DisableRangeVisibleSqr = 640000.f;   // 800 m, in sight

    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();
    void CheckPlayerNear();
    void EnableTank();
    void DisableTank();

    static void Describe(TypeInfo<TankCTRL>& t);
};
