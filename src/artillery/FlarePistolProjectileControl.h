#pragma once
#include "platform/Component.h"

// The player's signal flare as a fire-support mark: where it bursts becomes the artillery's mark.
class FlarePistolProjectileControl : public Component {
public:
    // Writes the flare's position into ArtilleryManager.PlayerMarkPos.
    void MarkPosition();

    static void Describe(TypeInfo<FlarePistolProjectileControl>& t);
};
