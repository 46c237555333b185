#pragma once
#include <vector>

#include "platform/Component.h"

class AirplaneControl;

// A surface-to-air missile's blast: every aircraft it meets loses DamageAtZeroRange over its
// distance from the centre, counted from 1 m up to BlastRadius, once however many of its colliders
// the blast touches.
class SA2_DmgCol : public Component {
public:
    bool ShotByPlayer = false;                 // the hit is reported to the player
    float DamageAtZeroRange = 100.f;           // hit points within 1 m
    float BlastRadius = 20.f;                  // metres; beyond it the loss stays at its least

    void OnTriggerEnter(Collider& other) override;
    void SelfDestruct();

    static void Describe(TypeInfo<SA2_DmgCol>& t);

private:
    std::vector<Ref<AirplaneControl>> hit;
};
