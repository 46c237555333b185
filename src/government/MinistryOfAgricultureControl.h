#pragma once
#include "platform/Component.h"

// The agriculture ministry's building: opens the agriculture panel as the player walks up and
// closes it as he walks away, on the ministry buildings' 3 s check. The panel is counted and
// written as it opens, since its own refresh runs only once the ministry menu has started it.
class MinistryOfAgricultureControl : public Component {
public:
    bool PlayerNear = false;

    void OnStart() override;
    Routine MainTimer();                       // every 3 s
    void CheckPlayerNear();

    static void Describe(TypeInfo<MinistryOfAgricultureControl>& t);
};
