#pragma once
#include "platform/Component.h"

class Camera;

// Which camera the player looks through. Machines with a view of their own set CameraActive while
// the player uses them and set it back to CameraMain when he leaves.
class CameraManager : public Component {
public:
    static CameraManager* Instance;

    Ref<Camera> CameraMain;            // the player's eyes
    Ref<Camera> CameraMap;
    Ref<Camera> CameraActive;          // CameraMain from scene start on

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<CameraManager>& t);
};
