#pragma once
#include "platform/Component.h"

// The oil export terminal: it notes every 2 s whether the player stands near, and nothing more.
class OilTerminal : public Component {
public:
    bool PlayerNear = false;
    float Range = 0.f;                         // metres
    bool Damaged = false;                      // declared; unused

    void OnStart() override;

    Routine MainTimer();

    static void Describe(TypeInfo<OilTerminal>& t);
};
