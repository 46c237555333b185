#pragma once
#include "platform/Component.h"

class BalloonControl;

// The balloon the player stands at or flies in.
class BalloonManager : public Component {
public:
    static BalloonManager* Instance;

    Ref<BalloonControl> ActiveBalloon;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<BalloonManager>& t);
};
