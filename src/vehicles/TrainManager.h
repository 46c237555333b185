#pragma once
#include "platform/Component.h"

class TrainEngine;

// The train the player stands at, the power he gives it, and whether he looks through its front
// gun or front camera.
class TrainManager : public Component {
public:
    static TrainManager* Instance;

    ObjectRef ActiveTrain;
    Ref<TrainEngine> ActiveTrainEngine;
    float SteamSliderValue = 0.f;              // the steam slider: his power setting
    bool UsingTrainFrontCannon = false;
    bool UsingTrainFrontCamera = false;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<TrainManager>& t);
};
