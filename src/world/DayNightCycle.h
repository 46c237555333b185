#pragma once
#include "platform/Component.h"

// Whether it is night for the people's senses. Moving the sun and the light is the environment
// subsystem's.
class DayNightCycle : public Component {
public:
    static DayNightCycle* Instance;

    bool Night = false;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<DayNightCycle>& t);
};
