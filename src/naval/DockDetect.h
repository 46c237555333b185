#pragma once
#include "platform/Component.h"

class Collider;
class DockControl;

// A dock's water: tells a ship that it has come in (a wreck it tows is salvaged, the dock panel
// opens for the player's ship) or gone out (the panel shuts).
class DockDetect : public Component {
public:
    Ref<DockControl> RefDockControl;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeInfo<DockDetect>& t);
};
