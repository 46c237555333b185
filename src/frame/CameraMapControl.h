#pragma once
#include "platform/Component.h"

// Publishes the map camera's object to the map's components.
class CameraMapControl : public Component {
public:
    static CameraMapControl* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<CameraMapControl>& t);
};
