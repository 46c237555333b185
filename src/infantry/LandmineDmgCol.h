#pragma once
#include "platform/Component.h"

class LandmineControl;
class SoldierMotor;

// A mine's blast trigger: each soldier and the player entering it is pushed away and loses
// 250 / clamp(distance, 0.25 m, 6 m). The player's own mine reports its victims; no mine counts
// kills or rewards anyone. It goes 1 s after its first person.
class LandmineDmgCol : public Component {
public:
    Ref<LandmineControl> FromLandMineControl;
    Ref<SoldierMotor> FromSoldierMotor;        // the soldier hit last

    void OnTriggerEnter(Collider& other) override;
    void SelfDestruct();

    static float DamageAt(float distance);

    static void Describe(TypeInfo<LandmineDmgCol>& t);
};
