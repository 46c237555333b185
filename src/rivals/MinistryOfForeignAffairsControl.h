#pragma once
#include "platform/Component.h"

// The foreign ministry's building: opens the foreign-affairs panel, its labels fresh, as the player
// walks up, and closes it as he walks away, on the ministry buildings' 3 s check.
class MinistryOfForeignAffairsControl : public Component {
public:
    bool PlayerNear = false;

    void OnStart() override;
    Routine MainTimer();                       // every 3 s
    void CheckPlayerNear();

    static void Describe(TypeInfo<MinistryOfForeignAffairsControl>& t);
};
