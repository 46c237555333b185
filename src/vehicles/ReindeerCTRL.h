#pragma once
#include "platform/Component.h"

class ReindeerControl;
class ReindeerMotor;

// A reindeer's distance switch, on an object of its own that stays active: every 6 s it switches
// the reindeer off beyond 500 m and on again inside, stops its motor once the player has gone
// 30 m off, and gives a player standing at a dead one its meat, some health and warmth.
class ReindeerCTRL : public Component {
public:
    Ref<ReindeerMotor> RefReindeerMotor;
    Ref<ReindeerControl> RefReindeerControl;
    ObjectRef Reindeer;
    bool Disabled = false;
    bool NearPlayer = false;                   // within 30 m at the last check
    float DistanceToPlayerSqr = 0.f;
    float DisableRangeSqr = 250000.f;          // 500 m

    void OnEnable() override;
    Routine CheckPlayerNearTimer();
    void CheckPlayerNear();
    void EnableReindeer();
    void DisableReindeer();

    static void Describe(TypeInfo<ReindeerCTRL>& t);

private:
    void GiveMeat(ReindeerControl& sheet);
};
