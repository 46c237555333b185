#pragma once
#include "platform/Component.h"

class SoldierMotor;

// A case-shot burst: a short-lived trigger that hurts only people entering it, by 1500 (heavy) or
// 250 over the distance clamped between 1 m and BlastRadius, without push or bunker cover, and
// tells the player in English what his burst did. It credits no kills; the creator removes it.
class CannonCaseShotDmgCol : public Component {
public:
    Ref<SoldierMotor> FromSoldierMotor;        // the person handled last
    bool Gun42PounderType = false;             // set by the creator
    bool ShotByPlayer = false;                 // set by the creator
    float BlastRadius = 5.f;                   // metres

    void OnTriggerEnter(Collider& other) override;
    void SelfDestruct();

    static void Describe(TypeInfo<CannonCaseShotDmgCol>& t);
};
