#pragma once
#include "platform/Component.h"

// An anti-aircraft burst: a short-lived trigger that takes 100 over the distance, clamped between
// 1 m and BlastRadius, from each aircraft entering it and runs the aircraft's own damage step. The
// creator removes the burst.
class AACannonShellDmgCol : public Component {
public:
    bool ShotByPlayer = false;                 // set by the creator
    float BlastRadius = 5.f;                   // metres

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<AACannonShellDmgCol>& t);
};
