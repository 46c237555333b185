#pragma once
#include "platform/Component.h"

// A labourer's body: whether he is at work or following the player, and the tap that picks him as
// the labourer the player deals with. Walking about his work and after the player is not built yet.
class HumanMotor : public Component {
public:
    int Opmode = 0;                            // 0 at work, 1 following the player

    void OnTouch() override;

    static void Describe(TypeInfo<HumanMotor>& t);
};
