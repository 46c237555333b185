#pragma once
#include "platform/Component.h"

class Rigidbody;

// A gun's shell in flight, also a vehicle gun's: its kind, whether the player fired it (so that its
// hits count as his) and which vehicle fired it. A direct hit on an aircraft or a vehicle takes
// their hit points; the shell goes 12 s after it was fired. Its blast and crater, and what it does
// to people and buildings, are the artillery's.
class CannonProjectile : public Component {
public:
    int ProjectileType = 1;                    // 1 solid shot, 2 explosive shell, 3 case shot, 4 canister
    bool ShotByPlayer = false;                 // handed on to its blast
    ObjectRef UnitWhichFired;                  // the firing vehicle; a vehicle it hits turns on it
    Ref<Rigidbody> ProjectileRigidbody;

    void OnStart() override;
    void OnCollisionEnter(const Collision& collision) override;

    void SelfDestruct();

    static void Describe(TypeInfo<CannonProjectile>& t);

private:
    bool spent = false;
};
