#pragma once
#include "platform/Component.h"

// A med kit: every 2 s it looks for the player within 3 m on foot and brings his health back to
// 100, at most once a minute. A knocked-out player is the hospital's, not the kit's.
class MedKitControl : public Component {
public:
    bool PlayerNear = false;                   // within 3 m at the last check
    bool HealthCooldown = false;               // healed within the last 60 s

    void OnStart() override;

    Routine MainTimer();
    void CheckPlayerNear();
    void HealthCooldownReset();

    static void Describe(TypeInfo<MedKitControl>& t);
};
