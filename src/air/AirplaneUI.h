#pragma once
#include "platform/Component.h"

// The aircraft panels: the near-aircraft panel and the cockpit, and leaving the aircraft from the
// cockpit. The cockpit's instruments and weapon buttons are the air war's.
class AirplaneUI : public Component {
public:
    static AirplaneUI* Instance;

    ObjectRef AirplaneNearUI;                  // the near-aircraft panel
    ObjectRef AirplaneCockpitUI;               // shown while the player flies

    void OnCreate() override;
    void OnDestroy() override;

    void ExitAirplane();

    static void Describe(TypeInfo<AirplaneUI>& t);
};
