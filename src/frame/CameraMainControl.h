#pragma once
#include <vector>

#include "platform/Component.h"

class Camera;

// Fits the main camera's view distance to the quality level chosen in the settings, and holds the
// longer distance for the binoculars and the sniper scope.
class CameraMainControl : public Component {
public:
    static CameraMainControl* Instance;

    Ref<Camera> CameraMain;
    float FarClipPlane = 1000.f;                  // metres, at the current quality level
    float BinocularsFarClipPlane = 1000.f;        // through binoculars or a scope
    std::vector<float> FarClipPlaneQL;            // by quality level 0 .. 4
    std::vector<float> BinocularsFarClipPlaneQL;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<CameraMainControl>& t);
};
