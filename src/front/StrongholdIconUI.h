#pragma once
#include "platform/Component.h"

// A stronghold's icon on the map view. Touched while the map is open, it becomes the radio's barrage
// target when the radio asked for one, else it marks the stronghold and makes it the next attack
// target of the player's side; planning the attack is the planner's.
class StrongholdIconUI : public Component {
public:
    ObjectRef Stronghold;                      // the strongpoint object the icon stands for

    void OnTouch() override;

    static void Describe(TypeInfo<StrongholdIconUI>& t);
};
