#pragma once
#include "platform/Component.h"

class IroncladControl;

// The health bar over a ship of the player's side: it faces the camera about the vertical, grows
// with its distance from the camera so that it keeps its size on the screen, and is as wide as the
// ship has hit points; refreshed twice a second. Over an enemy ship it is switched off at the
// start for good, and the ship's name with it.
class HealthBarNaval : public Component {
public:
    Ref<IroncladControl> RefIroncladControl;

    void OnEnable() override;
    void OnStart() override;

    void UpdateHealthbar();
    Routine MainTimer();

    static void Describe(TypeInfo<HealthBarNaval>& t);
};
