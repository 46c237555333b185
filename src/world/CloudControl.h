#pragma once
#include "platform/Component.h"

// Keeps the cloud layers over the player: their holder is brought over him, turned to the wind,
// at the start and whenever the weather starts a layer, and drifts with the wind in between.
class CloudControl : public Component {
public:
    static CloudControl* Instance;

    ObjectRef CloudHolder;                     // carries the cloud layers

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void ResetClouds();

    static void Describe(TypeInfo<CloudControl>& t);
};
