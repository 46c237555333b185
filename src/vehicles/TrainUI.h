#pragma once
#include "platform/Component.h"

// The train panels and the player's seats on a train: aboard it, at its front gun or looking
// through its front camera. The player's sensor shows and hides the near-train panel; running the
// train itself is the vehicle subsystem's.
class TrainUI : public Component {
public:
    static TrainUI* Instance;

    ObjectRef NearTrainUI;
    ObjectRef OperateTrainUI;                  // the panel shown while he is aboard

    void OnCreate() override;
    void OnDestroy() override;

    // With a front gun on the active train he mans it through the gun's own camera; without one the
    // front camera goes on or off.
    void FrontCamera();
    // Off the front gun: the gun is left and his body is his own again.
    void ExitFrontCamera();
    // Aboard the active train, in its driving state.
    void BoardTrain();
    // The train's panel in place of the near-train offer.
    void OperateTrain();

    static void Describe(TypeInfo<TrainUI>& t);
};
