#pragma once
#include "platform/Component.h"

class TrainEngine;

// The train the player stands at, and whether he looks through its front gun or front camera.
// Running trains is the vehicle subsystem's.
class TrainManager : public Component {
public:
    static TrainManager* Instance;

    ObjectRef ActiveTrain;
    Ref<TrainEngine> ActiveTrainEngine;
    bool UsingTrainFrontCannon = false;
    bool UsingTrainFrontCamera = false;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<TrainManager>& t);
};
