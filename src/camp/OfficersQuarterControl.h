#pragma once
#include "platform/Component.h"

// The officers' quarter building: once a second it looks whether the player stands within 2 m of
// it (of its object's place, the door) and shows the quarter's panel while he does, hiding it when
// he walks off. What the panel offers is OfficersQuarterUI's.
class OfficersQuarterControl : public Component {
public:
    bool PlayerNear = false;

    void OnEnable() override;

    void CheckPlayerNear();

    static void Describe(TypeInfo<OfficersQuarterControl>& t);

private:
    Routine MainTimer();
};
