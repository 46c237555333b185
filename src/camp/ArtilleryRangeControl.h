#pragma once
#include "platform/Component.h"

// The boot camp's artillery range: its trigger notices the player walking in and out, and while he stands
// inside, the HUD's range panel shows how many targets he has hit (a quarter-second refresh) and a
// marker points out the targets. The hits are counted by his projectiles, wherever he fires from.
class ArtilleryRangeControl : public Component {
public:
    bool PlayerNear = false;
    ObjectRef TargetDummyMarker;

    void PlayerAtArtilleryRange();
    void PlayerLeftArtilleryRange();
    void UpdateArtilleryRangeUI();

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    Routine MainTimer();

    static void Describe(TypeInfo<ArtilleryRangeControl>& t);
};
