#pragma once
#include "platform/Component.h"

// A hospital building. It plays no sounds yet: the chance of a sound does nothing, and its timer,
// which nothing starts, only waits 1 to 6 s between passes that do nothing.
class HospitalControl : public Component {
public:
    void PlayRandomSoundChance();
    Routine MainTimer();

    static void Describe(TypeInfo<HospitalControl>& t);
};
