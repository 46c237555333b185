#pragma once
#include "platform/Component.h"

// The justice ministry's building: opens the law panel as the player walks up and closes it as he
// walks away, on the ministry buildings' 3 s check.
class MinistryOfJusticeControl : public Component {
public:
    bool PlayerNear = false;

    void OnStart() override;
    Routine MainTimer();                       // every 3 s
    void CheckPlayerNear();

    static void Describe(TypeInfo<MinistryOfJusticeControl>& t);
};
