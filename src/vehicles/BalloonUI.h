#pragma once
#include "platform/Component.h"

// The balloon's buttons: board and fly, bring it down, jump out. Each acts on the active balloon.
class BalloonUI : public Component {
public:
    static BalloonUI* Instance;

    ObjectRef ReturnBalloonButton;
    ObjectRef NearBalloonUI;                   // the fly button
    ObjectRef OperateBalloonUI;                // down and jump

    void OnCreate() override;
    void OnDestroy() override;

    void FlyBalloon();
    void DownBalloon();
    void JumpBalloon();

    static void Describe(TypeInfo<BalloonUI>& t);
};
