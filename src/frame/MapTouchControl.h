#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Camera;

// The map view's pointer: a drag pans the map rig (this object's parent) within the map's bounds,
// and a tap off the map page's buttons sets the map target (and a waiting missile launcher's
// target). Fingers on a touch screen, else the mouse. Works every frame while the map
// camera's object is shown; opening and closing the map is the HUD's.
class MapTouchControl : public Component {
public:
    Ref<Camera> MapCamera;
    static float PanSpeed;
    static float BoundsX[2];
    static float BoundsZ[2];
    Vector3 lastPanPosition{0.f};              // pixels of the last pan step, z 0
    int panFingerId = 0;

    void OnFrame() override;

    void PanCamera(Vector3 newPanPosition);
    void HandleTouch();
    void HandleMouse();

    static void Describe(TypeInfo<MapTouchControl>& t);

private:
    void MapTap(Vector2 at);
};
