#pragma once
#include "platform/Component.h"

// The train panels and the player's seats on a train: aboard it at the controls, at its front gun or
// looking through its front camera. The player's sensor shows and hides the near-train panel;
// running the train along the rails is the railway's.
class TrainUI : public Component {
public:
    static TrainUI* Instance;

    ObjectRef NearTrainUI;
    ObjectRef OnTrainUI;                       // shown as he boards
    ObjectRef OperateTrainUI;                  // the driving panel

    void OnCreate() override;
    void OnDestroy() override;

    // With a front gun on the active train he mans it through the gun's own camera; without one the
    // front camera goes on or off.
    void FrontCamera();
    // Off the front gun: back at the train's controls, his body his own again.
    void ExitFrontCamera();
    // Aboard the active train at its controls (his body stays dynamic), then driving it.
    void BoardTrain();
    // He drives the active train: it is started and the driving panel replaces the others.
    void OperateTrain();
    // Off the train: he stands on his own and the smoke stops.
    void ExitTrain();

    static void Describe(TypeInfo<TrainUI>& t);
};
