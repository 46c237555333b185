#pragma once
#include "platform/Component.h"

// A control valve of the oil scenery: it registers with the oil registry and notes, every 2 s, whether the
// player stands within its range. Nothing else reads it.
class OilControlValve : public Component {
public:
    bool PlayerNear = false;
    float Range = 0.f;                         // metres

    void OnStart() override;

    Routine MainTimer();

    static void Describe(TypeInfo<OilControlValve>& t);
};
