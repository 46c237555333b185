#pragma once
#include "platform/Component.h"

// A street or house light: every 16 s it comes on at night and goes off by day, and goes dark while
// the power is out. The bulbs, where the light has them, show which it is.
class LightControl : public Component {
public:
    ObjectRef LightObject;
    ObjectRef LightBulbObject;                 // optional: the lit bulb
    ObjectRef LightBulbOffObject;              // optional: the unlit bulb

    void OnEnable() override;

    void CheckTime();

    Routine MainTimer();

    static void Describe(TypeInfo<LightControl>& t);
};
