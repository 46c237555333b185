#pragma once
#include "platform/Component.h"

// A field kitchen: every 2 s, when a hurt player stands within 3 m of it, it warms him and restores
// him to 100 health, then rests a minute.
class FieldKitchenControl : public Component {
public:
    bool PlayerNear = false;
    bool HealthCooldown = false;

    void OnStart() override;

    void CheckPlayerNear();
    void HealthCooldownReset();

    static void Describe(TypeInfo<FieldKitchenControl>& t);

private:
    Routine MainTimer();
};
