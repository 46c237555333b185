#pragma once
#include "platform/Component.h"

// The war ministry's building: opens the war panel as the player walks up, showing it before it
// is refreshed, and closes it as he walks away, on the ministry buildings' 3 s check.
class MinistryOfWarControl : public Component {
public:
    bool PlayerNear = false;

    void OnStart() override;
    Routine MainTimer();                       // every 3 s
    void CheckPlayerNear();

    static void Describe(TypeInfo<MinistryOfWarControl>& t);
};
