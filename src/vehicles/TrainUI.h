#pragma once
#include "platform/Component.h"

class Slider;

// The train panels and the player's seats on a train: aboard it at the controls, at its front gun or
// looking through its front camera; the steam slider, the reverse button and the speed gauge. The
// player's sensor shows and hides the near-train panel. Without an active locomotive the handlers
// do nothing.
class TrainUI : public Component {
public:
    static TrainUI* Instance;

    ObjectRef NearTrainUI;
    ObjectRef OnTrainUI;                       // shown as he boards
    ObjectRef OperateTrainUI;                  // the driving panel
    Ref<Slider> SteamSlider;                   // his power setting
    ObjectRef SteamGaugeArrow;                 // the speed gauge's needle

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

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
    // The slider's value becomes his power setting.
    void SteamSliderValueUpdate();
    // The power pushes the other way.
    void ReversePower();

    static void Describe(TypeInfo<TrainUI>& t);
};
