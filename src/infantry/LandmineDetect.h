#pragma once
#include "platform/Component.h"

class LandmineControl;

// A mine's trigger: people of either side and the player set off an anti-personnel mine, a moving
// vehicle an anti-tank mine, which leaves the vehicle a quarter of its hit points when that entry
// sets it off. Anything else, and anyone on a spent mine, changes nothing.
class LandmineDetect : public Component {
public:
    Ref<LandmineControl> FromLandmineControl;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<LandmineDetect>& t);
};
