#pragma once
#include "platform/Component.h"

// One sandstorm: it heads level for where the player stood when it began, sweeps across and on,
// and removes itself once it is over two minutes old and more than 500 m from him; after three
// minutes it speeds up, doubling at every check, until it is gone.
class SandstormControl : public Component {
public:
    float Speed = 0.f;                         // it moves at 30 x Speed m/s
    float DistanceToPlayerSqr = 0.f;           // m², at the last check
    float TimeSinceSpawn = 0.f;                // seconds, in steps of 2

    void OnStart() override;
    void OnFrame() override;

    Routine MainTimer();
    void SetPlayerRange();
    void StopSandstormCheck();

    static void Describe(TypeInfo<SandstormControl>& t);
};
