#pragma once
#include "platform/Component.h"

// The train panels; the player's sensor shows and hides the near-train panel.
class TrainUI : public Component {
public:
    static TrainUI* Instance;

    ObjectRef NearTrainUI;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<TrainUI>& t);
};
