#pragma once
#include "platform/Component.h"

class CavalryAI;
class CavalryMotor;
class HorseControl;

// A rider's distance switch: while the brain has put him to sleep, it looks every 8 s whether the
// player is back within range and wakes rider, horse and sensor.
class CavalryCTRL : public Component {
public:
    Ref<CavalryAI> FromCavalryAI;
    Ref<CavalryMotor> FromCavalryMotor;
    Ref<HorseControl> FromHorseControl;
    bool Disabled = false;                     // asleep by distance
    float DisableRange = 0.f, DisableRangeVisible = 0.f;   // wake-up distances, unseen and seen

    Routine MainTimer();
    void EnableCavalry();

    static void Describe(TypeInfo<CavalryCTRL>& t);
};
