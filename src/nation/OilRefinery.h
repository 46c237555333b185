#pragma once
#include "platform/Component.h"

// The end point of the oil pipelines: while it is damaged no oil reaches the national store. It
// counts as connected from its start and notes every 2 s whether the player stands near.
class OilRefinery : public Component {
public:
    int Faction = 0;                           // follows its strongpoint
    bool PlayerNear = false;
    float Range = 0.f;                         // metres
    float MinimumDistanceToNetworkSqr = 200.f; // unused
    bool Damaged = false;                      // the scene data's
    bool ConnectedToNetwork = false;

    void OnStart() override;

    Routine MainTimer();

    static void Describe(TypeInfo<OilRefinery>& t);
};
