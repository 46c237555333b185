#pragma once
#include "platform/Component.h"

// A labourer's small brain: the square he works in, and once a second whether he stands inside
// it. His body reads NearBase to let a follower brought to his work go back to it.
class HumanAI : public Component {
public:
    int Arearange = 0;                         // half-width of the work square, metres
    Vector3 RallyPoint{0.f};                   // the square's centre; its height is ignored
    bool NearBase = false;

    void OnEnable() override;

    void CheckTentDistance();
    Routine MainTimer();

    static void Describe(TypeInfo<HumanAI>& t);
};
