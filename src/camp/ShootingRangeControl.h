#pragma once
#include "platform/Component.h"

// The boot camp's small-arms range: its trigger notices the player walking in and out, and while he stands
// inside, the HUD's range panel shows how many targets he has hit (a quarter-second refresh) and a
// marker points out the targets. The hits are counted by his projectiles, wherever he fires from.
class ShootingRangeControl : public Component {
public:
    bool PlayerNear = false;
    ObjectRef TargetDummyMarker;

    void PlayerAtShootingRange();
    void PlayerLeftShootingRange();
    void UpdateShootingRangeUI();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    Routine MainTimer();

    static void Describe(TypeInfo<ShootingRangeControl>& t);
};
